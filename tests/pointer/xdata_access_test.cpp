// The XData group: the address and value fields, one byte read and written on the simulated
// mouse, a lost reply, and the "Changed XData" writes.

#include "pointer/xdata_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/sim_fixture.h"

namespace orvane {
namespace {

using testing::SimStack;
using testing::Writes;

// An address takes one to four hex digits, up to FFFF. A value stops at FF, so "1FF" is an address
// but not a value. Empty, non-hex, negative or five-digit text fails both.
TEST(XDataFields, AddressesAndValuesInTheirRange) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> address;
    std::optional<std::uint8_t> value;
  } cases[] = {
      {"7241", 0x7241, std::nullopt}, {"07c4", 0x07C4, std::nullopt}, {"FFFF", 0xFFFF, std::nullopt},
      {"0", 0x0000, 0x00},            {"ff", 0x00FF, 0xFF},           {"1FF", 0x01FF, std::nullopt},
      {"10000", std::nullopt, std::nullopt},  // past the 16-bit space: no byte at all
      {"", std::nullopt, std::nullopt},        // half typed
      {"72G1", std::nullopt, std::nullopt},   {"-1", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseXDataAddress(c.text), c.address) << c.text;
    EXPECT_EQ(ParseXDataValue(c.text), c.value) << c.text;
  }
  EXPECT_EQ(ParseXDataAddress(kXDataAddressStartText), 0x7241);
  EXPECT_EQ(ParseXDataValue(kXDataValueStartText), 0x00);
  EXPECT_EQ(XDataValueText(0x0A), "0A");
}

using XDataTest = testing::ReadMouseTest;

TEST_F(XDataTest, AByteWrittenIsReadBack) {
  // The write sends 40 01, the address high then low, and the value. The read sends 40 02 with the
  // address and then 00 01, and fetches the byte.
  ASSERT_TRUE(WriteXDataByte(s.link, 0x07C4, 0x5C));
  EXPECT_EQ(ReadXDataByte(s.link, 0x07C4), 0x5C);
  const std::vector<std::string> lines = s.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "S 40 01 07 C4 5C 00 00 00"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "S 40 02 07 C4 00 01 00 00"), lines.end());
  EXPECT_EQ(s.sim.XData()[0x07C4], 0x5C);
}

TEST_F(XDataTest, AReadWithoutItsReplyGivesNoByte) {
  // The first fault loses the fetch reply. The second fails the command send, so no fetch follows
  // and only one G entry is traced in all.
  s.sim.AddFault(FailFetch(s.sim.GetFeatureCount() + 1));
  EXPECT_EQ(ReadXDataByte(s.link, 0x07C4), std::nullopt) << "a lost reply is not the byte FF";
  s.sim.AddFault(FailSend(s.sim.SetFeatureCount() + 1));
  EXPECT_EQ(ReadXDataByte(s.link, 0x07C4), std::nullopt);
  const std::vector<TraceEntry> entries = s.trace.Entries();
  const auto fetches = std::count_if(entries.begin(), entries.end(), [](const TraceEntry& e) { return e.kind == 'G'; });
  EXPECT_EQ(fetches, 1) << "no fetch after a command that was not sent";
}

TEST_F(XDataTest, ChangedXDataWritesItsThreeBytesInOrder) {
  ASSERT_TRUE(SendChangedXData(s.link));
  // The writes go to 0x7241, 0x7242 and 0x7243 in that order, with the values 01, 06 and 01.
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"01 72 41 01 00 00 00", "01 72 42 06 00 00 00", "01 72 43 01 00 00 00"}));
  const std::vector<std::uint8_t> xdata = s.sim.XData();
  EXPECT_EQ(xdata[0x7241], 0x01);
  EXPECT_EQ(xdata[0x7242], 0x06);
  EXPECT_EQ(xdata[0x7243], 0x01);
}

TEST_F(XDataTest, ChangedXDataGoesOnPastAWriteThatFailed) {
  // The first of the three writes fails. The call returns false, yet the two later bytes still
  // reach the mouse.
  s.sim.AddFault(FailSend(s.sim.SetFeatureCount() + 1));
  EXPECT_FALSE(SendChangedXData(s.link));
  EXPECT_EQ(s.sim.XData()[0x7242], 0x06);
  EXPECT_EQ(s.sim.XData()[0x7243], 0x01);
}

}  // namespace
}  // namespace orvane
