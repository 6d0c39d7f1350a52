/*
 * Edits the macros stored on the mouse through the mirror of its macro block and sends the result.
 * Adding and deleting parse the area into tables, record the button bindings with
 * TrackMacroBindings before the change, repack the area and re-parse it; importing overwrites the
 * area from a file. The tracking then goes to the send step, which lets RefreshMacroAddr update
 * the button addresses, writes the profiles when needed and then the macro block with the current
 * patch header. These sends run inside a frame that pauses the device timer and blocks input,
 * while binding one button writes only the button profiles.
 */
#include "macros/device_macro_ops.h"

#include <algorithm>
#include <vector>

#include "image/checksum.h"
#include "image/file_io.h"
#include "image/write_back.h"

namespace orvane {
namespace {

using R = MouseMacroResult;

// A fixed-size view of the first 512 bytes of deviceMacroMirror, the part PackMacroArea rewrites;
// the rest of the mirrored block is left alone.
std::span<std::uint8_t, kMacroAreaSize> Area(ImageState& state) {
  return std::span<std::uint8_t, kMacroAreaSize>(state.deviceMacroMirror.data(), kMacroAreaSize);
}

bool HasMacroArea(const MouseSession& session) { return HasConfigImage(session.DeviceICType()); }

// The two profile sections with fresh checksums in one block write of 192..289.
bool SendProfiles(DeviceLink& link, Mirror& m) {
  // Unlike WriteProfileSections, no re-select follows, so the mouse is not asked to reload its
  // assignments.
  SetSectionChecksum(m, image::kProfile1Section);
  SetSectionChecksum(m, image::kProfile2Section);
  std::array<std::uint8_t, image::kProfiles.size> send;
  std::copy_n(m.begin() + image::kProfiles.first, send.size(), send.begin());
  return link.WriteBlock(image::kProfiles.first, send);
}

// The macro block with the patch header the tool holds now: a header written since the block
// was read (the lighting strip) must not go back to what it was.
bool SendMacroBlock(DeviceLink& link, ImageState& state) {
  constexpr std::size_t kHeaderInBlock = image::kPatchHeader.first - image::kDeviceMacroBlock.first;
  // The header's image offset minus the block's start gives its place in the block, so the current
  // header overlays that spot before the block is sent.
  std::copy(state.patchHeader.begin(), state.patchHeader.end(), state.deviceMacroMirror.begin() + kHeaderInBlock);
  return WriteDeviceMacroArea(link, state);
}

// RefreshMacroAddr, then the profiles and the macro block. Buttons that moved go as an
// assignment goes, with the re-select, so the mouse takes up their new addresses; otherwise the
// profiles go as one block write (only when `profilesAlways`).
bool SendBindingsAndBlock(MouseSession& session, MacroTracking& tracking, bool profilesAlways) {
  ImageState& state = session.State();
  DeviceLink& link = session.Link();
  // The tracking was taken before the area changed; `moved` chooses between the write with the
  // re-select and the plain block write.
  const bool moved = RefreshMacroAddr(state.ImageMirror, tracking, MouseMacros(state));
  bool profiles = true;
  if (moved) profiles = WriteProfileSections(link, state.ImageMirror);
  else if (profilesAlways) profiles = SendProfiles(link, state.ImageMirror);
  // The macro block is sent even when the profile write failed.
  const bool block = SendMacroBlock(link, state);
  return profiles && block;
}

// The long-operation frame around the writes of the area.
template <typename Transfers>
bool WithScreensResting(MouseSession& session, Transfers transfers) {
  ScreenHost& screens = session.Screens();
  BusyIndicator& busy = session.Link().Busy();
  screens.SetDevTimerEnabled(false);
  screens.ShowInputBlockers();
  busy.ShowBusyWindow();
  // The frame is undone whatever the transfers return, so a failed send does not leave input
  // blocked or the timer off.
  const bool sent = transfers();
  busy.HideBusyWindow();
  screens.SetDevTimerEnabled(true);
  screens.HideInputBlockers();
  return sent;
}

// Packs `tables` into the area and reads it back, as the screens' lists then show it.
void Rewrite(MouseSession& session, DeviceMacroTables& tables) {
  // The pack result is not checked; re-parsing the area makes the tables and the rebuilt list show
  // what the area holds either way.
  PackMacroArea(tables, Area(session.State()));
  tables = MouseMacros(session.State());
  session.Screens().RebuildDeviceMacroList();
}

}  // namespace

DeviceMacroTables MouseMacros(const ImageState& state) {
  return ParseMacroArea(std::span<const std::uint8_t>(state.deviceMacroMirror).first(kMacroAreaSize));
}

MouseMacroOutcome AddMacroToMouse(MouseSession& session, const MacroLibrary& library, std::size_t librarySlot) {
  if (!HasMacroArea(session)) return {R::kNoMacroArea};
  if (librarySlot >= library.Count()) return {R::kNoSuchMacro};
  ImageState& state = session.State();
  DeviceMacroTables tables = MouseMacros(state);
  const MacroName& name = library.NameBytes(librarySlot);
  // A name already on the mouse is refused before any space check, so a duplicate never reaches
  // the area.
  if (tables.Find(MacroNameText(name))) {
    session.Screens().ShowMessage(message::kMacroExists);
    return {R::kExists};
  }
  // After a parse the present slots are 0..Count()-1, so slot n is the first free one; at 15 there
  // is none.
  const std::size_t n = tables.Count();
  if (n == kDeviceMacroSlots) return {R::kMouseFull};
  const BodyScan scan = ScanMacroBody(library.Body(librarySlot));
  // An unterminated body or a name that ParseMacroArea would read as absent is refused, since the
  // parse would stop at that record.
  if (!scan.terminated || !DeviceNamePresent(name[0], name[1])) return {R::kBadMacro};
  const auto length = static_cast<std::uint16_t>(kMacroNameSize + scan.length);
  // e.g. records totalling 500 bytes and a new 26-byte record make 526, which exceeds 512, so the
  // add is refused.
  if (tables.total + length > static_cast<int>(kMacroAreaSize)) {
    session.Screens().ShowMessage(message::kMacroTooLong);
    return {R::kTooLong};
  }
  // Taken before the record is added, so the send step still knows each binding's old address.
  MacroTracking tracking = TrackMacroBindings(state.ImageMirror, tables);
  DeviceMacroRecord& record = tables.slots[n];
  record.name = name;
  std::copy_n(library.Body(librarySlot).begin(), scan.length, record.body.begin());
  record.length = length;
  Rewrite(session, tables);
  return {R::kDone, SaveMacrosToMouse(session, tracking)};
}

MouseMacroOutcome DeleteMacroFromMouse(MouseSession& session, std::size_t slot) {
  if (!HasMacroArea(session)) return {R::kNoMacroArea};
  ImageState& state = session.State();
  DeviceMacroTables tables = MouseMacros(state);
  if (slot >= tables.slots.size() || !tables.slots[slot].Present()) return {R::kNoSuchMacro};
  MacroTracking tracking = TrackMacroBindings(state.ImageMirror, tables);
  // Clearing the slot and repacking moves every later record down by the deleted length; the
  // tracking lets the send step follow them.
  tables.slots[slot] = {};
  Rewrite(session, tables);
  return {R::kDone, SaveMacrosToMouse(session, tracking)};
}

bool SaveMacrosToMouse(MouseSession& session, MacroTracking& tracking) {
  if (!HasMacroArea(session)) return false;
  return WithScreensResting(session, [&] { return SendBindingsAndBlock(session, tracking, true); });
}

MouseMacroOutcome ImportMacroArea(MouseSession& session, const std::string& path, std::string& error) {
  if (!HasMacroArea(session)) return {R::kNoMacroArea};
  std::vector<std::uint8_t> file;
  // Up to the full block size is read, but only the first 512 bytes reach the area, and a shorter
  // file leaves the rest of the area as it was.
  if (!ReadFilePrefix(path, image::kDeviceMacroBlock.size, file, error)) return {R::kFileError};
  if (file.empty()) {
    error = "'" + path + "' is empty: it holds no macro area";
    return {R::kNotAMacroFile};
  }
  ImageState& state = session.State();
  // Bindings are tracked against the old area, before the file overwrites it.
  MacroTracking tracking = TrackMacroBindings(state.ImageMirror, MouseMacros(state));
  std::copy_n(file.begin(), std::min(file.size(), kMacroAreaSize), state.deviceMacroMirror.begin());
  session.Screens().RebuildDeviceMacroList();
  // With profilesAlways false, the profiles go only when a binding moved.
  const bool sent = WithScreensResting(session, [&] { return SendBindingsAndBlock(session, tracking, false); });
  return {R::kDone, sent};
}

MouseMacroOutcome BindMouseMacro(MouseSession& session, int profile, int button, std::size_t slot,
                                 const ProfileNames& captions, std::string_view leftKeyName) {
  if (!HasMacroArea(session)) return {R::kNoMacroArea};
  const DeviceMacroTables tables = MouseMacros(session.State());
  if (!IsProfileButton(profile, button) || slot >= tables.slots.size() || !tables.slots[slot].Present())
    return {R::kNoSuchMacro};
  // This check comes after validation and returns kLeftKeyKept without touching the mirror.
  if (IsOnlyLeftKey(captions, button, leftKeyName)) return {R::kLeftKeyKept};
  Mirror& m = session.State().ImageMirror;
  const DeviceMacroSlot target{true, tables.slots[slot].address, tables.slots[slot].Name()};
  // The stored code carries the slot's current address, so a later repack that moves the slot
  // depends on tracking to update it.
  StoreButtonCode(m, profile, button, MacroReferenceCode(target));
  // Only the button profiles are sent, without the busy frame, and the session's refreshing flag
  // is passed along.
  return {R::kDone, WriteButtonProfiles(session.Link(), m, session.Refreshing())};
}

}  // namespace orvane
