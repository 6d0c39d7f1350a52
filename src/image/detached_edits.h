#pragma once
// Settings changed while no mouse is open. The screens stay usable then and their edits go
// into the image copy, but nothing reaches a mouse; the full read of the next mouse would
// show its own values and lose them. So the image copy is pictured when the mouse goes (or
// when none was found), and what differs from that picture when the next mouse has been
// read is put onto its image and sent to it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/device_link.h"
#include "image/image_state.h"

namespace orvane {

struct ByteEdit {
  std::size_t offset;
  std::uint8_t value;
  friend bool operator==(const ByteEdit&, const ByteEdit&) = default;
};

class DetachedEdits {
 public:
  // Pictures the image copy as it stands now, unless a picture is held already (the edits
  // made since that one are still to be kept).
  void Begin(const Mirror& image);
  bool Active() const { return picture_.has_value(); }
  // The bytes that differ from the picture, in the parts a live write reaches: the vendor and
  // user sections and both profiles without their checksum bytes, and the info block.
  std::vector<ByteEdit> Changes(const Mirror& now) const;
  void Drop() { picture_.reset(); }

 private:
  std::optional<Mirror> picture_;
};

struct DetachedEditsSent {
  bool sent = true;          // every write reached the mouse
  bool rateChanged = false;  // the report rate bits of byte 4 changed: a restart is due
};

// Puts `edits` onto the freshly read image copy and sends them: section fields one byte at a
// time with fresh checksums, profiles and the info block whole followed by the re-select
// (`withInfoBlock` false: the profiles alone).
DetachedEditsSent SendDetachedEdits(DeviceLink& link, ImageState& state, std::span<const ByteEdit> edits,
                                    bool withInfoBlock);

}  // namespace orvane
