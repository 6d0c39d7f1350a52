/*
 * Reads and writes the vendor and product id pair in the info block, whose offset depends on the
 * identified controller. SendCustomerIds finds the block, asks for confirmation unless the pair
 * matches an expected pair, builds the block from the held bytes with the new ids, updates every
 * held copy of those bytes, and then writes the block to the mouse.
 */
#include "pointer/customer_ids.h"

#include <algorithm>

#include "image/write_back.h"

namespace orvane {

namespace {

constexpr std::size_t kVendorInBlock = 0;
constexpr std::size_t kProductInBlock = 1;

// Only the kInfoBlock offset is read from ImageMirror; any other offset is read from DataBuf.
bool InMirror(std::size_t blockOffset) { return blockOffset == image::kInfoBlock.first; }

// The block as the image copy holds it: at 290 the screens' copy, at 340 the bytes read there.
InfoBlockBytes HeldBlock(const ImageState& state, std::size_t blockOffset) {
  InfoBlockBytes block{};
  const std::uint8_t* bytes = InMirror(blockOffset) ? state.ImageMirror.data() : state.DataBuf.data();
  std::copy_n(bytes + blockOffset, block.size(), block.begin());
  return block;
}

// Puts the ids into every copy the tool holds of the block's bytes.
void KeepImageInStep(ImageState& state, std::size_t blockOffset, CustomerIdPair ids) {
  // The vendor id sits at the block's first byte and the product id at the next one.
  const std::size_t at = blockOffset + kVendorInBlock;
  state.DataBuf[at] = ids.vendor;
  state.DataBuf[at + 1] = ids.product;
  if (InMirror(blockOffset)) {
    state.ImageMirror[at] = ids.vendor;
    state.ImageMirror[at + 1] = ids.product;
    return;
  }
  // At 340 the block shares its bytes with the gun table's copies.
  const std::size_t inGuns = at - image::kGunTable.first;
  for (auto* guns : {&state.gunTable[0], &state.gunWorkingCopy[0]}) {
    guns[inGuns] = ids.vendor;
    guns[inGuns + 1] = ids.product;
  }
}

}  // namespace

std::optional<std::size_t> InfoBlockOffsetOf(DeviceType controller) {
  if (controller == DeviceType::kI2C) return image::kInfoBlock.first;
  if (controller == DeviceType::kQL840) return image::kInfoBlockQL840;
  return std::nullopt;
}

bool CustomerIdsAccepted(const SessionConfig& config, CustomerIdPair ids) {
  const bool defaultPair = ids.vendor == config.startup.expectedVendor && ids.product == config.startup.expectedProduct;
  const bool layoutPair = ids.vendor == config.layoutExpectedVendor && ids.product == config.layoutExpectedProduct;
  // Either the startup's expected pair or the layout's expected pair is accepted.
  return defaultPair || layoutPair;
}

CustomerIdPair CustomerIdsOfImage(const ImageState& state, std::size_t blockOffset) {
  const InfoBlockBytes block = HeldBlock(state, blockOffset);
  return {block[kVendorInBlock], block[kProductInBlock]};
}

InfoBlockBytes CustomerIdBlock(const ImageState& state, std::size_t blockOffset, CustomerIdPair ids) {
  InfoBlockBytes block = HeldBlock(state, blockOffset);
  block[kVendorInBlock] = ids.vendor;
  block[kProductInBlock] = ids.product;
  return block;
}

CustomerIdsResult SendCustomerIds(MouseSession& session, CustomerIdPair ids, bool confirmed) {
  const auto blockOffset = InfoBlockOffsetOf(session.IdentifiedICType());
  if (!blockOffset) return CustomerIdsResult::kNoInfoBlock;
  // Once the user has confirmed, the check is skipped and any pair is sent.
  if (!confirmed && !CustomerIdsAccepted(session.Config(), ids)) return CustomerIdsResult::kNeedsConfirmation;
  ImageState& state = session.State();
  const InfoBlockBytes block = CustomerIdBlock(state, *blockOffset, ids);
  // The held copies are updated before the write, so they hold the new ids even when sending
  // fails.
  KeepImageInStep(state, *blockOffset, ids);
  DeviceLink& link = session.Link();
  const bool sent = *blockOffset == image::kInfoBlockQL840 ? WriteInfoBlockAt340(link, block)
                                                           : link.WriteBlock(image::kInfoBlock.first, block);
  // The busy window is hidden whether or not the write succeeded.
  link.Busy().HideBusyWindow();
  return sent ? CustomerIdsResult::kSent : CustomerIdsResult::kNotSent;
}

}  // namespace orvane
