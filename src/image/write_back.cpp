/*
 * Sends edited parts of the image to the mouse, each routine matching one region to one kind of
 * device write. Field writes change the mirror first, then send the bytes and the section's
 * recomputed checksum byte. Section and block writes recompute the checksum in place, then send a
 * copied array. Profile writes end with a read of the user section and a re-select. Where a
 * routine makes several transfers, a failed one does not stop the later ones, except that the
 * re-select needs the mode byte.
 */
#include "image/write_back.h"

#include <algorithm>
#include <array>
#include <span>

#include "image/checksum.h"

namespace orvane {

namespace {

// Copies N bytes from `first` into a fresh array, so the transfer sends a snapshot and not the
// live mirror that events may edit while the busy window runs.
template <std::size_t N, typename Bytes>
std::array<std::uint8_t, N> CopyOut(const Bytes& bytes, std::size_t first) {
  std::array<std::uint8_t, N> out;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(first), N, out.begin());
  return out;
}

std::span<std::uint8_t> Bytes(Mirror& mirror) { return {mirror.data(), mirror.size()}; }

// The vendor or user section that holds all of [offset, offset + size) among its data bytes.
const Section* SectionOfField(std::size_t offset, std::size_t size) {
  // Vendor is tried before user, and a zero size matches neither, so an empty field is rejected;
  // e.g. offset 170 with size 2 lies in the user data (164..190) and returns the user section.
  for (const Section* section : {&image::kVendorSection, &image::kUserSection}) {
    const Area data = section->data();
    if (size > 0 && offset >= data.first && offset + size <= data.end()) return section;
  }
  return nullptr;
}

// Recomputes the checksum in the mirror and sends only that byte as a one-byte parameter write;
// the cast to a byte holds because both checksum offsets (163, 191) are below 256.
bool SendSectionChecksum(DeviceLink& link, Mirror& mirror, const Section& section) {
  SetSectionChecksum(Bytes(mirror), section);
  const std::size_t at = section.checksumOffset();
  return link.WriteConfigBytes(static_cast<std::uint8_t>(at), mirror[at], 0, 0, 1);
}

// Refreshes both profile checksums before the copy, so the single block write of the profile range
// carries them.
bool WriteProfileBlock(DeviceLink& link, Mirror& mirror) {
  SetSectionChecksum(Bytes(mirror), image::kProfile1Section);
  SetSectionChecksum(Bytes(mirror), image::kProfile2Section);
  const auto send = CopyOut<image::kProfiles.size>(mirror, image::kProfiles.first);
  return link.WriteBlock(image::kProfiles.first, send);
}

}  // namespace

bool WriteField(DeviceLink& link, Mirror& mirror, std::size_t offset,
                std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kLongWrite = 4;
  // A field longer than four bytes has no single parameter write, so it is refused like a field
  // outside both sections, before the mirror changes.
  const Section* section = bytes.size() <= kLongWrite ? SectionOfField(offset, bytes.size()) : nullptr;
  if (!section) return false;
  std::copy(bytes.begin(), bytes.end(), mirror.begin() + static_cast<std::ptrdiff_t>(offset));
  const auto at = static_cast<std::uint8_t>(offset);
  // Zero-pads the field to four bytes so both write forms take fixed arguments; e.g. two bytes at
  // 170 go out as WriteConfigBytes(170, b0, b1, 0, 2).
  std::array<std::uint8_t, kLongWrite> d{};
  std::copy(bytes.begin(), bytes.end(), d.begin());
  const bool sent = bytes.size() == kLongWrite
                        ? link.WriteConfigLong(at, d[0], d[1], d[2], d[3])
                        : link.WriteConfigBytes(at, d[0], d[1], d[2], static_cast<std::uint8_t>(bytes.size()));
  // The checksum call comes first in the expression, so it is sent even when the field write
  // failed, and the mouse gets the checksum of what the mirror now holds.
  return SendSectionChecksum(link, mirror, *section) && sent;
}

bool WriteFieldBytes(DeviceLink& link, Mirror& mirror, std::span<const ByteWrite> writes) {
  // Every offset is checked before anything changes, so one byte outside both sections leaves
  // mirror and mouse untouched.
  for (const ByteWrite& w : writes)
    if (!SectionOfField(w.offset, 1)) return false;
  bool sent = true;
  bool vendorTouched = false, userTouched = false;
  for (const ByteWrite& w : writes) {
    mirror[w.offset] = w.value;
    // The write is evaluated before `&& sent`, so an earlier failure does not skip the remaining
    // bytes.
    sent = link.WriteConfigBytes(w.offset, w.value, 0, 0, 1) && sent;
    (SectionOfField(w.offset, 1) == &image::kUserSection ? userTouched : vendorTouched) = true;
  }
  // Each touched section's checksum goes once, after all its bytes, not once per byte.
  if (vendorTouched) sent = SendSectionChecksum(link, mirror, image::kVendorSection) && sent;
  if (userTouched) sent = SendSectionChecksum(link, mirror, image::kUserSection) && sent;
  return sent;
}

bool WriteVendorSection(DeviceLink& link, Mirror& mirror) {
  SetSectionChecksum(Bytes(mirror), image::kVendorSection);
  const auto send = CopyOut<image::kVendor.size>(mirror, image::kVendor.first);
  return link.WriteConfigArea(image::kVendor.first, send);
}

bool WriteUserSection(DeviceLink& link, Mirror& mirror) {
  SetSectionChecksum(Bytes(mirror), image::kUserSection);
  const auto send = CopyOut<image::kUser.size>(mirror, image::kUser.first);
  return link.WriteConfigArea(image::kUser.first, send);
}

bool ReselectAfterProfileWrite(DeviceLink& link, Mirror& mirror) {
  std::array<std::uint8_t, image::kUser.size> user;
  // Only bytes whose replies arrived replace the mirror's, so a lost reply keeps the older value
  // instead of an unfilled buffer byte.
  const ReadResult read = link.ReadParameters(image::kUser.first, user);
  for (std::size_t i = 0; i < user.size(); ++i)
    if (read.Arrived(i)) mirror[image::kUser.first + i] = user[i];
  constexpr std::size_t kModeInRead = image::kModeAndProfileColour - image::kUser.first;
  if (!read.Arrived(kModeInRead)) return false;
  const std::uint8_t mode = user[kModeInRead];
  // The mode written back is the value just read from the mouse, not the mirror's, so the
  // re-select returns the mouse to where it was.
  const bool first = link.WriteConfigBytes(image::kModeAndProfileColour, 0x0F, 0, 0, 1);
  const bool second = link.WriteConfigBytes(image::kModeAndProfileColour, mode, 0, 0, 1);
  return read.Complete() && first && second;
}

bool WriteProfileSections(DeviceLink& link, Mirror& mirror) {
  // The re-select runs even when the block write failed, and it still refreshes the mirror's user
  // section from the mouse.
  const bool sent = WriteProfileBlock(link, mirror);
  return ReselectAfterProfileWrite(link, mirror) && sent;
}

bool WriteProfilesAndInfoBlock(DeviceLink& link, ImageState& state) {
  const bool profiles = WriteProfileBlock(link, state.ImageMirror);
  const auto info = state.infoSendBuffer;
  const bool infoSent = link.WriteBlock(image::kInfoBlock.first, info);
  return ReselectAfterProfileWrite(link, state.ImageMirror) && profiles && infoSent;
}

bool WriteInfoBlockAt340(DeviceLink& link,
                         const std::array<std::uint8_t, image::kInfoBlock.size>& block) {
  const auto send = block;
  return link.WriteBlock(image::kInfoBlockQL840, send);
}

bool WriteGunTable(DeviceLink& link, const ImageState& state) {
  const auto send = state.gunTable;
  return link.WriteBlock(image::kGunTable.first, send);
}

bool WriteDeviceMacroArea(DeviceLink& link, const ImageState& state) {
  const auto send = state.deviceMacroMirror;
  const std::span<const std::uint8_t> all(send);
  // The macro copy is split: the first block's size is taken from the front and the second block's
  // from the back.
  const bool first = link.WriteBlock(image::kDeviceMacroBlockFirst.first,
                                     all.first(image::kDeviceMacroBlockFirst.size));
  const bool second = link.WriteBlock(image::kDeviceMacroBlockSecond.first,
                                      all.last(image::kDeviceMacroBlockSecond.size));
  return first && second;
}

bool WritePatchHeader(DeviceLink& link, ImageState& state) {
  // The checksum is refreshed in state.patchHeader itself, so the tool's header stays in step with
  // what is sent.
  SetSectionChecksum(state.patchHeader, image::kPatchLedSection, image::kPatchHeader.first);
  const auto send = state.patchHeader;
  return link.WriteBlock(image::kPatchHeader.first, send);
}

bool WriteWholeImage(DeviceLink& link, const ImageState& state,
                     const std::function<void()>& refind) {
  const Image send = state.DataBuf;
  // The restart runs whether or not the write went out; the result reports only the write.
  const bool sent = link.WriteBlock(0, send);
  link.RestartDevice(refind);
  return sent;
}

}  // namespace orvane
