#include "image/whole_image_ops.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "image/file_io.h"
#include "image/section_repairs.h"
#include "image/write_back.h"

namespace orvane {

namespace {

// A mouse is open when both its command and its reply handle are.
bool RequireMouse(MouseSession& session) { return session.Transport().DeviceOpen(); }

// What a whole-image write keeps of the mouse itself is read afresh right before the write, so
// the bytes sent are the mouse's own whatever DataBuf holds (a read that lost replies, or the
// factory image of a mouse that was opened but never read). A preset keeps the patch header
// and the controller's program code (1008..2047); the reset keeps everything after the info
// block (302..2047: the gun table, the patch header and code; it clears the macro records).
constexpr Area kKeptByPreset{image::kPatchHeader.first, kImageSize - image::kPatchHeader.first};
constexpr Area kKeptByReset{image::kUnused302.first, kImageSize - image::kUnused302.first};
using KeptBytes = std::array<std::uint8_t, kKeptByPreset.size>;
using ResetKeptBytes = std::array<std::uint8_t, kKeptByReset.size>;

std::string KeptBytesProblem(const ReadResult& read) {
  const std::string what = !read.sent ? "the mouse did not take the read command"
                                      : "the mouse did not answer " + std::to_string(read.FailedReplies()) +
                                            " of the " + std::to_string(read.replies) + " replies";
  return "The mouse's own program code could not be read before writing (" + what +
         "). Nothing was written, so the mouse keeps its settings. Unplug the mouse, plug it in "
         "again and try once more.";
}

// Reads image bytes from `first` on into `kept`. False, with the reason shown and the screens
// released, when any reply was lost.
bool ReadKeptBytes(MouseSession& session, std::size_t first, std::span<std::uint8_t> kept) {
  const ReadResult read = session.Link().ReadBlockBusy(static_cast<std::uint16_t>(first), kept);
  if (read.Complete()) return true;
  // Told before the device watch resumes, so no tick runs under the message.
  session.Link().Busy().HideBusyWindow();
  session.Screens().ShowText(KeptBytesProblem(read));
  session.ReleaseScreens();
  return false;
}

// The built-in images carry no controller program, only filler. A preset keeps the
// mouse's own patch code and the header bytes that describe it (1008..1015), and takes
// the lighting bytes of the patch header (1016..1023) from the preset.
void KeepMousePatchCode(const KeptBytes& mouse, Image& preset) {
  const std::size_t header = image::kPatchHeader.first;
  std::copy_n(mouse.begin(), image::kMcuLedSettings.first - header, preset.begin() + header);
  std::copy_n(mouse.begin() + (image::kPatchCode.first - header), image::kPatchCode.size,
              preset.begin() + image::kPatchCode.first);
}

// Sends DataBuf whole (for mice that hold an image), then restarts and reads again.
void WriteImageAndRestart(MouseSession& session) {
  if (HasConfigImage(session.DeviceICType())) session.Link().WriteBlock(0, session.State().DataBuf);
  session.RestartAndRefind();
}

}  // namespace

bool ApplyPreset(MouseSession& session, int n) {
  if (n < 1 || n > kFactoryImageCount) return false;
  ScreenHost& screens = session.Screens();
  if (!RequireMouse(session)) {
    screens.ShowMessage(message::kDeviceNotFound);
    return false;
  }
  BusyIndicator& busy = session.Link().Busy();
  session.SetRefreshing(true);
  screens.SetDevTimerEnabled(false);
  screens.ShowInputBlockers();
  busy.ShowBusyWindow();
  const DefaultImages defaults = LoadDefaultImages(session.DefaultICType());
  if (HasConfigImage(session.DeviceICType())) {
    KeptBytes kept;
    if (!ReadKeptBytes(session, kKeptByPreset.first, kept)) return false;
    ImageState& state = session.State();
    state.DataBuf = defaults.images[static_cast<std::size_t>(n - 1)];
    KeepMousePatchCode(kept, state.DataBuf);
    session.Distribute();
  }
  busy.ShowBusyWindow();
  session.FillScreens();
  WriteImageAndRestart(session);
  return true;
}

bool ResetToBuiltInValues(MouseSession& session) {
  if (!RequireMouse(session)) return false;
  ScreenHost& screens = session.Screens();
  screens.SetDevTimerEnabled(false);
  session.SetRefreshing(true);
  session.Link().Busy().ShowBusyWindow();
  ResetKeptBytes kept;
  const bool keepsImage = HasConfigImage(session.DeviceICType());
  if (keepsImage && !ReadKeptBytes(session, kKeptByReset.first, kept)) return false;

  ImageState& state = session.State();
  const RepairContext context = session.Repairs();
  RepairVendorSection(state.ImageMirror, context);
  RepairUserSection(state.ImageMirror, context);
  RepairProfileSection(state.ImageMirror, image::kProfile1Section, context);
  RepairProfileSection(state.ImageMirror, image::kProfile2Section, context);
  RepairInfoBlock(state.ImageMirror, context);
  session.FillScreens();

  if (keepsImage) {
    // The repaired sections, then the rest as the mouse holds it: the gun table, the patch
    // header and code. Only the macro records are cleared.
    std::copy(state.ImageMirror.begin(), state.ImageMirror.end(), state.DataBuf.begin());
    std::copy(kept.begin(), kept.end(), state.DataBuf.begin() + kKeptByReset.first);
    std::fill_n(state.deviceMacroMirror.begin(), image::kDeviceMacroArea.size, 0);
    screens.RebuildDeviceMacroList();
    std::fill_n(state.DataBuf.begin() + image::kDeviceMacroArea.first, image::kDeviceMacroArea.size, 0);
    state.gunWorkingCopy.fill(0);
  }
  WriteImageAndRestart(session);
  return true;
}

ProfileFileVerdict ApplyProfileFile(ImageState& state, DeviceType deviceType,
                                    std::span<const std::uint8_t> file) {
  if (!HasConfigImage(deviceType)) return ProfileFileVerdict::kApplied;
  const std::size_t infoAt = image::kInfoBlockQL840;
  if (file.size() > infoAt) {
    const std::size_t n = std::min(state.infoSendBuffer.size(), file.size() - infoAt);
    std::copy_n(file.begin() + infoAt, n, state.infoSendBuffer.begin());
  }
  constexpr std::size_t kTypeAt = image::kInfoBlockQL840 + (image::kInfoTypeCode - image::kInfoBlock.first);
  if (deviceType == DeviceType::kQL840 &&
      (file.size() <= kTypeAt || file[kTypeAt] != image::kTypeCodeQL840))
    return ProfileFileVerdict::kWrongType;
  std::copy_n(file.begin(), std::min(file.size(), kImageSize), state.DataBuf.begin());
  return ProfileFileVerdict::kApplied;
}

ProfileLoadResult LoadProfile(MouseSession& session, const std::string& path, std::string& error) {
  ScreenHost& screens = session.Screens();
  session.SetRefreshing(true);
  if (!RequireMouse(session)) {
    screens.ShowMessage(message::kDeviceNotFound);
    session.SetRefreshing(false);
    return ProfileLoadResult::kNoDevice;
  }
  std::vector<std::uint8_t> file;
  if (!ReadFilePrefix(path, kImageSize, file, error)) {
    session.SetRefreshing(false);
    return ProfileLoadResult::kUnreadable;
  }
  if (ApplyProfileFile(session.State(), session.DeviceICType(), file) ==
      ProfileFileVerdict::kWrongType) {
    screens.ShowText(kProfileLoadError);
    session.SetRefreshing(false);
    return ProfileLoadResult::kWrongType;
  }
  screens.SetDevTimerEnabled(false);
  screens.ShowInputBlockers();
  if (HasConfigImage(session.DeviceICType())) {
    session.Distribute();
  }
  session.FillScreens();
  session.Link().Busy().ShowBusyWindow();
  // The file goes to the mouse as loaded: repairs live only in the mirror.
  WriteImageAndRestart(session);
  session.SetRefreshing(false);
  return ProfileLoadResult::kWritten;
}

ProfileSaveResult SaveProfile(MouseSession& session, const std::string& path, std::string& error) {
  if (!RequireMouse(session)) {
    session.Screens().ShowMessage(message::kDeviceNotFound);
    return ProfileSaveResult::kNoDevice;
  }
  // A file with holes would put wrong settings into the mouse when it is loaded.
  session.Btn_Read(false);
  const ReadResult& read = session.LastFullRead();
  if (!read.Complete()) {
    error = !read.sent ? "The profile was not saved: the mouse did not take the read command."
                       : "The profile was not saved: the mouse did not answer " +
                             std::to_string(read.FailedReplies()) + " of the " + std::to_string(read.replies) +
                             " replies of the read, and a file with gaps would put wrong settings into "
                             "the mouse. Unplug the mouse, plug it in again and save once more.";
    return ProfileSaveResult::kReadFailed;
  }
  if (!WriteFileAtomically(path, session.State().DataBuf, error))
    return ProfileSaveResult::kUnwritable;
  return ProfileSaveResult::kSaved;
}

}  // namespace orvane
