#pragma once
// The ways settings go back to the mouse. Every pattern that sends a checksummed section
// whole gives it a fresh checksum first and sends a copy, so edits made while the busy
// window lets events run do not disturb the transfer. Results of the pieces are not
// checked: the next full read shows what the mouse really holds.

#include <cstdint>
#include <functional>
#include <span>

#include "device/device_link.h"
#include "image/image_state.h"

namespace orvane {

// One byte of the vendor or the user section as a live write sends it.
struct ByteWrite {
  std::uint8_t offset;
  std::uint8_t value;
  friend bool operator==(const ByteWrite&, const ByteWrite&) = default;
};

// The live write of one field of the vendor section (0..162) or the user section
// (164..190): the image copy takes the bytes, the mouse gets them (one to three bytes with the
// parameter write, four with its long form), then the section's fresh checksum byte (163 or
// 191), so the mouse's section stays sound and its next read repairs nothing. False, with
// nothing changed, for a field outside both sections; false when a write could not be sent.
bool WriteField(DeviceLink& link, Mirror& mirror, std::size_t offset,
                std::span<const std::uint8_t> bytes);
// Several one-byte fields, each with its own parameter write in the given order, then the
// checksum of each section they touch, once.
bool WriteFieldBytes(DeviceLink& link, Mirror& mirror, std::span<const ByteWrite> writes);

// Vendor section: checksum at 163, then 0..163 in 3-byte configuration writes.
bool WriteVendorSection(DeviceLink& link, Mirror& mirror);
// User section: checksum at 191, then 164..191 in 3-byte configuration writes.
bool WriteUserSection(DeviceLink& link, Mirror& mirror);
// Both profiles: checksums at 240 and 289, one block write of 192..289, then the re-select.
bool WriteProfileSections(DeviceLink& link, Mirror& mirror);
// Both profiles, then the info block send buffer at 290, then the re-select.
bool WriteProfilesAndInfoBlock(DeviceLink& link, ImageState& state);
// Reads the user section back into the mirror, then selects profile 15 and the one read,
// so the mouse takes up the new assignments. Only bytes that arrived are copied, and the
// re-select needs the mode byte to have arrived: without it nothing is sent (the mouse is
// never left on profile 15). False when anything was lost.
bool ReselectAfterProfileWrite(DeviceLink& link, Mirror& mirror);
// The customer ids (and the rest of the info block) at 340, where a QL840 mouse keeps them.
bool WriteInfoBlockAt340(DeviceLink& link, const std::array<std::uint8_t, image::kInfoBlock.size>& block);
bool WriteGunTable(DeviceLink& link, const ImageState& state);
// The 656-byte macro block in two writes of 328 bytes.
bool WriteDeviceMacroArea(DeviceLink& link, const ImageState& state);
// Patch header checksum, then the 16 bytes at 1008.
bool WritePatchHeader(DeviceLink& link, ImageState& state);
// The whole image from DataBuf, then the restart, which ends with `refind`.
bool WriteWholeImage(DeviceLink& link, const ImageState& state, const std::function<void()>& refind);

}  // namespace orvane
