// The USB identity: the VID/PID fields' four-digit rule and the 0000 safeguard, the product
// string's storable texts, and the writes each sends to the simulated mouse.

#include "pointer/usb_identity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/sim_fixture.h"
#include "image/checksum.h"

namespace orvane {
namespace {

using testing::SimStack;
using testing::Writes;

using UsbIdentityTest = testing::ReadMouseTest;

// Exactly four hex digits in either case make an id, and 0000 is one. Fewer, more, non-hex or a
// leading space give nullopt. UsbIdText always gives four upper-case digits, so 0x000A becomes
// "000A".
TEST(UsbIds, OnlyFourHexDigitsMakeAnId) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> id;
  } cases[] = {
      {"1209", 0x1209}, {"abCD", 0xABCD}, {"0000", 0x0000},
      {"120", std::nullopt},    // three typed: nothing yet
      {"12090", std::nullopt}, {"12G9", std::nullopt}, {"", std::nullopt}, {" 120", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UsbIdOfText(c.text), c.id) << c.text;
  EXPECT_EQ(UsbIdText(0x000A), "000A");
  EXPECT_EQ(UsbIdText(0xBEEF), "BEEF");
}

TEST_F(UsbIdentityTest, AnIdGoesAsOneTwoByteWriteAtItsOffset) {
  EXPECT_EQ(SendUsbId(s.link, m(), UsbIdField::kVendor, 0x1234, false), UsbIdSend::kSent);
  EXPECT_EQ(SendUsbId(s.link, m(), UsbIdField::kProduct, 0xABCD, false), UsbIdSend::kSent);
  // The vendor id goes to offset 0x00 and the product id to 0x02. Each is one two-byte write
  // followed by an A3 entry.
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"00=1234", "A3", "02=ABCD", "A3"}));
  const Image mouse = s.sim.Image();
  EXPECT_EQ(ReadBe16(mouse, 0), 0x1234);
  EXPECT_EQ(ReadBe16(mouse, 2), 0xABCD);
  // The vendor section's checksum still holds after both ids changed.
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
  EXPECT_EQ(UsbIdOfImage(m(), UsbIdField::kProduct), 0xABCD);
}

TEST_F(UsbIdentityTest, AZeroIdIsSentOnlyWhenConfirmed) {
  const std::uint16_t before = UsbIdOfImage(m(), UsbIdField::kVendor);
  // Without confirmation a zero id is refused. Nothing is written and the mirror keeps the old id.
  EXPECT_EQ(SendUsbId(s.link, m(), UsbIdField::kVendor, 0, false), UsbIdSend::kNeedsConfirmation);
  EXPECT_TRUE(Writes(s).empty());
  EXPECT_EQ(UsbIdOfImage(m(), UsbIdField::kVendor), before);
  EXPECT_EQ(SendUsbId(s.link, m(), UsbIdField::kVendor, 0, true), UsbIdSend::kSent);
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"00=0000", "A3"}));
}

TEST_F(UsbIdentityTest, AnIdTheMouseDidNotTakeIsNotSent) {
  // The fault fails the next set-feature report, so the id write fails and kNotSent comes back.
  s.sim.AddFault(FailSend(s.sim.SetFeatureCount() + 1));
  EXPECT_EQ(SendUsbId(s.link, m(), UsbIdField::kProduct, 0x5678, false), UsbIdSend::kNotSent);
}

// UTF-8 text is turned into 8-bit characters, and the 16-character limit counts characters, not
// bytes. A character above 0xFF, a cut or overlong sequence, or a stray byte makes the whole text
// not storable.
TEST(UsbString, TextThatCannotBeStoredIsRefusedWhole) {
  struct Case {
    const char* text;
    UsbStringCheck check;
  } cases[] = {
      {"ABC", UsbStringCheck::kFits},
      {"", UsbStringCheck::kFits},
      {"USB Gaming Mouse", UsbStringCheck::kFits},  // 16
      {"USB Gaming Mouse!", UsbStringCheck::kTooLong},
      {"M\xC3\xBCs \xC3\xA9t\xC3\xA9", UsbStringCheck::kFits},  // "Müs été": Latin-1, one byte each
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       UsbStringCheck::kFits},  // 16 characters in 32 bytes
      {"Mouse \xE2\x82\xAC", UsbStringCheck::kNotStorable},  // the euro sign is no 8-bit character
      {"\xF0\x9F\x96\xB1", UsbStringCheck::kNotStorable},
      {"A\xC3", UsbStringCheck::kNotStorable},      // cut UTF-8
      {"\xC1\x81", UsbStringCheck::kNotStorable},   // overlong "A"
      {"\xFF", UsbStringCheck::kNotStorable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckUsbString(c.text), c.check) << c.text;
    // UsbStringOfText gives bytes exactly when the check says kFits.
    EXPECT_EQ(UsbStringOfText(c.text).has_value(), c.check == UsbStringCheck::kFits) << c.text;
  }
  // An embedded zero byte is refused.
  EXPECT_EQ(CheckUsbString(std::string("A\0B", 3)), UsbStringCheck::kNotStorable) << "a zero would end it";
}

TEST_F(UsbIdentityTest, TheStringGoesInFiveThreeByteWritesAndOneByte) {
  const auto abc = UsbStringOfText("ABC");
  ASSERT_TRUE(abc);
  ASSERT_TRUE(SendUsbString(s.link, m(), *abc));
  // The string area is 16 bytes from 0x6F (111). Five three-byte writes at 6F, 72, 75, 78 and 7B
  // cover 15 bytes, and a one-byte write at 7E covers the last. "ABC" is padded with zeros, and
  // every write is followed by A3.
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"6F=414243", "A3", "72=000000", "A3", "75=000000", "A3", "78=000000",
                                                 "A3", "7B=000000", "A3", "7E=00", "A3"}));
  const Image mouse = s.sim.Image();
  const std::vector<std::uint8_t> stored(mouse.begin() + 111, mouse.begin() + 127);
  std::vector<std::uint8_t> expected(16, 0);
  expected[0] = 'A', expected[1] = 'B', expected[2] = 'C';
  EXPECT_EQ(stored, expected);
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
  EXPECT_EQ(UsbStringOfImage(m()), "ABC");
}

TEST_F(UsbIdentityTest, EightBitCharactersComeBackAsTheyWereTyped) {
  const std::string text = "M\xC3\xBCs \xC3\xA9t\xC3\xA9";
  const auto bytes = UsbStringOfText(text);
  ASSERT_TRUE(bytes);
  // The ü, given as C3 BC, becomes the single byte 0xFC at string position 1, which is image
  // offset 112. UsbStringOfImage turns it back into the same UTF-8.
  EXPECT_EQ((*bytes)[1], 0xFC);
  ASSERT_TRUE(SendUsbString(s.link, m(), *bytes));
  EXPECT_EQ(s.sim.Image()[112], 0xFC);
  EXPECT_EQ(UsbStringOfImage(m()), text);
}

}  // namespace
}  // namespace orvane
