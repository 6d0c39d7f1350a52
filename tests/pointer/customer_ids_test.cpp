// The customer ids: where each controller keeps its info block, which ids need confirming,
// and the block write that carries them, on I2C and QL840 simulated mice.

#include "pointer/customer_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/sim_fixture.h"

namespace orvane {
namespace {

using testing::SimStack;
using testing::Writes;

// Copies n bytes of the image starting at first; the caller keeps first + n within the image,
// since the iterators are not checked.
std::vector<std::uint8_t> Bytes(const Image& image, std::size_t first, std::size_t n) {
  return {image.begin() + static_cast<std::ptrdiff_t>(first), image.begin() + static_cast<std::ptrdiff_t>(first + n)};
}

// Only the I2C and QL840 controllers have an info block; Flash and None give nullopt, and
// SendCustomerIds relies on this to refuse a mouse with no block.
TEST(CustomerIds, TheBlockLiesWhereTheControllerKeepsIt) {
  EXPECT_EQ(InfoBlockOffsetOf(DeviceType::kI2C), 290u);
  EXPECT_EQ(InfoBlockOffsetOf(DeviceType::kQL840), 340u);
  EXPECT_EQ(InfoBlockOffsetOf(DeviceType::kFlash), std::nullopt);
  EXPECT_EQ(InfoBlockOffsetOf(DeviceType::kNone), std::nullopt);
}

// A pair passes only when it matches the startup pair or the layout pair in both bytes. A mixed
// pair (12, 78) or a swapped pair (34, 12) fails. With the layout pair set to -1, no byte value
// can match it, so even 255, 255 is refused.
TEST(CustomerIds, EitherAcceptedPairPasses) {
  SessionConfig config;
  config.startup.expectedVendor = 12;
  config.startup.expectedProduct = 34;
  config.layoutExpectedVendor = 56;
  config.layoutExpectedProduct = 78;
  EXPECT_TRUE(CustomerIdsAccepted(config, {12, 34}));
  EXPECT_TRUE(CustomerIdsAccepted(config, {56, 78}));
  EXPECT_FALSE(CustomerIdsAccepted(config, {12, 78}));
  EXPECT_FALSE(CustomerIdsAccepted(config, {34, 12}));
  config.layoutExpectedVendor = config.layoutExpectedProduct = -1;  // no layout pair
  EXPECT_FALSE(CustomerIdsAccepted(config, {255, 255}));
}

TEST(CustomerIds, AnI2CMouseGetsTheBlockAt290AndItsGunsStayWhole) {
  SimStack s;
  ASSERT_TRUE(s.session.ReFindDev());
  s.trace.Clear();
  const Image before = s.sim.Image();
  const CustomerIdPair accepted = CustomerIdsOfImage(s.session.State(), 290);
  ASSERT_TRUE(CustomerIdsAccepted(s.session.Config(), accepted));
  // Adding 1 to the vendor makes this pair differ from the accepted one; the ASSERT checks that it
  // also matches neither configured pair.
  const CustomerIdPair foreign{static_cast<std::uint8_t>(accepted.vendor + 1), 200};
  ASSERT_FALSE(CustomerIdsAccepted(s.session.Config(), foreign));

  // An unaccepted pair without confirmation stops before any write, and the session's copy of the
  // block stays as it was.
  EXPECT_EQ(SendCustomerIds(s.session, foreign, false), CustomerIdsResult::kNeedsConfirmation);
  EXPECT_TRUE(Writes(s).empty());
  EXPECT_EQ(CustomerIdsOfImage(s.session.State(), 290), accepted);
  EXPECT_EQ(SendCustomerIds(s.session, accepted, false), CustomerIdsResult::kSent) << "an accepted pair needs no confirming";
  // The trace is cleared so the next check sees only the confirmed write.
  s.trace.Clear();

  ASSERT_EQ(SendCustomerIds(s.session, foreign, true), CustomerIdsResult::kSent);
  // One block write, whose bytes match offset 290 (01 22) and the block's 12-byte length (0C).
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"07 01 22 00 0C 00 00"}));
  const Image after = s.sim.Image();
  // The expected block is the old twelve bytes with only the first two replaced by the new vendor
  // and product.
  std::vector<std::uint8_t> block = Bytes(before, 290, 12);
  block[0] = foreign.vendor, block[1] = foreign.product;
  EXPECT_EQ(Bytes(after, 290, 12), block);
  // Bytes 304 through 471 hold the gun table, which lies after the 12-byte block at 290 and must
  // come through the write unchanged.
  EXPECT_EQ(Bytes(after, 304, 168), Bytes(before, 304, 168)) << "the gun table is not touched";
  EXPECT_EQ(CustomerIdsOfImage(s.session.State(), 290), foreign);

  // The tool now refuses this mouse, as the confirmation warned.
  ASSERT_TRUE(s.session.ReFindDev());
  // The ids just written match neither accepted pair, so the next identification refuses the
  // mouse.
  EXPECT_EQ(s.session.LastIdentifyResult(), IdentifyResult::kIdsRejected);
}

TEST(CustomerIds, AQL840MouseGetsTheBlockAt340WithItsOtherBytesKept) {
  SimulatedMouseConfig mouse = SimStack::Defaults();
  mouse.type = SimDeviceType::kQL840;
  mouse.customerIds = CustomerIds{0, 0};  // the layout pair of the test configuration
  SessionConfig config = testing::DefaultSessionConfig();
  config.startup.DefaultICType = DeviceType::kQL840;
  SimStack s(mouse, config);
  ASSERT_TRUE(s.session.ReFindDev());
  ASSERT_EQ(s.session.LastIdentifyResult(), IdentifyResult::kAccepted);
  // The session reports kI2C here, yet the write below lands at 340, so the block offset is not
  // taken from DeviceICType alone.
  ASSERT_EQ(s.session.DeviceICType(), DeviceType::kI2C) << "handled as I2C after the read";
  s.trace.Clear();
  const Image before = s.sim.Image();

  ASSERT_EQ(SendCustomerIds(s.session, {5, 6}, true), CustomerIdsResult::kSent);
  // The same block write as on I2C, with 340 in place of 290 (01 54).
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"07 01 54 00 0C 00 00"}));
  const Image after = s.sim.Image();
  std::vector<std::uint8_t> block = Bytes(before, 340, 12);
  block[0] = 5, block[1] = 6;
  EXPECT_EQ(Bytes(after, 340, 12), block);
  EXPECT_EQ(Bytes(after, 290, 12), Bytes(before, 290, 12));
  EXPECT_EQ(CustomerIdsOfImage(s.session.State(), 340), (CustomerIdPair{5, 6}));
  // Index 36 of the gun table (340 - 304) is the first byte of the QL840 block, so the table held
  // in the session must follow the new vendor byte.
  EXPECT_EQ(s.session.State().gunTable[340 - 304], 5) << "the gun table's copy of those bytes follows";

  ASSERT_TRUE(s.session.ReFindDev());
  EXPECT_EQ(s.session.LastCustomerIds(), (std::array<std::uint8_t, 2>{5, 6})) << "read where they were written";
}

TEST(CustomerIds, NothingIsSentWithoutAnIdentifiedMouse) {
  SimStack s;
  // No ReFindDev has run, so no block is known and nothing reaches the mouse.
  EXPECT_EQ(SendCustomerIds(s.session, {0, 0}, true), CustomerIdsResult::kNoInfoBlock);
  EXPECT_TRUE(Writes(s).empty());
}

}  // namespace
}  // namespace orvane
