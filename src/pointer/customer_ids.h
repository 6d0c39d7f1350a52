#pragma once
// The customer ids: bytes 0 and 1 of the mouse's 12-byte info block (customer vendor id,
// customer product id, decimal 0..255 each). The tool reads them when it identifies a mouse
// and accepts only a mouse whose pair is one of its two accepted pairs (the default header's,
// and [org] Rev_Manu_ID / Rev_Pro_ID of the layout table).
//
// The info block lies at image offset 290 on an I2C mouse and at 340 on a QL840 mouse (where
// an I2C mouse keeps its gun table, 304..471). A change is sent as the whole block, where the
// mouse's controller keeps it: the block as the mouse holds it there, with the new ids.

#include <array>
#include <cstdint>
#include <optional>

#include "device/mouse_session.h"
#include "image/image_layout.h"

namespace orvane {

struct CustomerIdPair {
  std::uint8_t vendor = 0;
  std::uint8_t product = 0;
  bool operator==(const CustomerIdPair&) const = default;
};

using InfoBlockBytes = std::array<std::uint8_t, image::kInfoBlock.size>;

// Where a controller keeps its info block: 290 (I2C), 340 (QL840); nothing for others.
std::optional<std::size_t> InfoBlockOffsetOf(DeviceType controller);
// Whether the tool would accept a mouse that reports `ids` (one of its two accepted pairs).
bool CustomerIdsAccepted(const SessionConfig& config, CustomerIdPair ids);
// The pair the image copy holds for the block at `blockOffset` (290 or 340).
CustomerIdPair CustomerIdsOfImage(const ImageState& state, std::size_t blockOffset);
// The 12 bytes a change sends: the block the image copy holds at `blockOffset` with `ids` in
// bytes 0 and 1 (at 290 the screens' info block, at 340 the bytes read from there).
InfoBlockBytes CustomerIdBlock(const ImageState& state, std::size_t blockOffset, CustomerIdPair ids);

enum class CustomerIdsResult {
  kSent,
  kNeedsConfirmation,  // the tool would refuse the mouse with these ids: nothing sent
  kNoInfoBlock,        // the controller keeps no info block the tool can write: nothing sent
  kNotSent,            // the block write could not be sent
};
// Sends the customer ids with the block write of the whole info block where the identified
// controller keeps it, and keeps the image copy in step. Ids that neither accepted pair
// matches would have this tool refuse the mouse from its next identification on, so they
// are sent only when `confirmed`.
CustomerIdsResult SendCustomerIds(MouseSession& session, CustomerIdPair ids, bool confirmed);

}  // namespace orvane
