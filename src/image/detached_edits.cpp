/*
 * Pictures the editable image bytes while no mouse is open, then lists the bytes that later differ
 * from that picture and sends them to a freshly read mouse. Section bytes go out one at a time,
 * and profile and info bytes go out as a whole profile (and info block) write.
 */
#include "image/detached_edits.h"

#include <algorithm>

#include "image/write_back.h"

namespace orvane {

namespace {

constexpr std::uint8_t kReportRateBits = 0x30;

// The checksum bytes 163, 191, 240 and 289 are kept out of the edit list.
bool IsChecksum(std::size_t offset) {
  for (const Section* s : {&image::kVendorSection, &image::kUserSection, &image::kProfile1Section,
                           &image::kProfile2Section})
    if (offset == s->checksumOffset()) return true;
  return false;
}

// True for the vendor and user sections, offsets 0..191.
bool InSection(std::size_t offset) { return offset < image::kProfiles.first; }

}  // namespace

void DetachedEdits::Begin(const Mirror& image) {
  if (!picture_) picture_ = image;
}

std::vector<ByteEdit> DetachedEdits::Changes(const Mirror& now) const {
  std::vector<ByteEdit> edits;
  if (!picture_) return edits;
  const std::size_t end = image::kInfoBlock.first + image::kInfoBlock.size;
  // Covers bytes 0..301, up to the end of the info block; each differing byte gives one edit
  // carrying its current value.
  for (std::size_t i = 0; i < end; ++i)
    if (now[i] != (*picture_)[i] && !IsChecksum(i)) edits.push_back({i, now[i]});
  return edits;
}

DetachedEditsSent SendDetachedEdits(DeviceLink& link, ImageState& state, std::span<const ByteEdit> edits,
                                    bool withInfoBlock) {
  Mirror& m = state.ImageMirror;
  DetachedEditsSent result;
  std::vector<ByteWrite> fields;
  bool profilesOrInfo = false;
  for (const ByteEdit& e : edits) {
    if (e.offset == image::kOptions4)
      result.rateChanged = ((m[e.offset] ^ e.value) & kReportRateBits) != 0;
    if (InSection(e.offset)) {
      // The narrowing cast keeps the offset whole, since section offsets are below 192.
      fields.push_back({static_cast<std::uint8_t>(e.offset), e.value});
    } else {
      m[e.offset] = e.value;
      profilesOrInfo = true;
    }
  }
  // Only bytes the mouse does not already hold are sent.
  std::erase_if(fields, [&](const ByteWrite& w) { return m[w.offset] == w.value; });
  if (!fields.empty()) result.sent = WriteFieldBytes(link, m, fields);
  if (profilesOrInfo) {
    if (withInfoBlock) {
      std::copy_n(m.begin() + image::kInfoBlock.first, image::kInfoBlock.size, state.infoSendBuffer.begin());
      // The write is called before the &&, so it still runs after a failed field write.
      result.sent = WriteProfilesAndInfoBlock(link, state) && result.sent;
    } else {
      result.sent = WriteProfileSections(link, m) && result.sent;
    }
  }
  return result;
}

}  // namespace orvane
