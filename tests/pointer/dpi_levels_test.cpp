// The DPI levels, the report rate and the aim DPI: slider geometry, the key page's level rule,
// the nibbles of the level values, and what each change sends to the simulated mouse.

#include "pointer/dpi_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/button_assignment.h"
#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "pointer/aim_dpi.h"
#include "pointer/report_rate.h"
#include "skin/language_table.h"

namespace orvane {
namespace {

using testing::SimStack;
using testing::Writes;

// The built-in tables are loaded on first use and shared by every test after that.
const LanguageSet& Languages() {
  static const LanguageSet languages = LanguageSet::LoadBuiltIn();
  return languages;
}

// What the mouse holds after a change: the vendor and user sections as the tool holds them,
// both sound.
void ExpectMouseInStep(const SimStack& s, const Mirror& m) {
  // Only the bytes before the first profile are compared, because the changes tested here touch
  // only the vendor and user sections.
  const Image mouse = s.sim.Image();
  EXPECT_TRUE(std::equal(m.begin(), m.begin() + image::kProfile1.first, mouse.begin()));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kVendorSection));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kUserSection));
}

// The inherited constructors let AimKeyTest start the mouse from a custom image.
class DpiWritesTest : public testing::ReadMouseTest {
 protected:
  using ReadMouseTest::ReadMouseTest;
};

// ---- Geometry and rules ----

TEST(DpiSlider, ValuesAndPixelsGoToTheNearestPosition) {
  // With 15 levels the maximum is 1409, so the positions are 100 apart. A value takes the nearest
  // position, and a tie goes to the lower one: 50 gives 0 and 51 gives 1.
  EXPECT_EQ(DpiSliderMaximum(15), 1409);
  struct Case {
    const char* name;
    int value;
    int position;
    int dpiCount = 15;
    int width = 0;  // 0: a slider value, otherwise a click at pixel `value` of a slider this wide
  } cases[] = {
      {"a drag to 180 shows the third name", 180, 2},
      {"first band's upper edge", 50, 0},
      {"just past it", 51, 1},
      {"band 13 up to 1350", 1350, 13},
      {"past the last band's lower edge", 1351, 14},
      {"below the first band", -40, 0},
      {"above the maximum", 5000, 14},
      {"five positions: steps of 409 / 4 = 102", 153, 1, 5},
      {"five positions, next band", 154, 2, 5},
      {"a click, 280 pixels: steps of 20", 10, 0, 15, 280},
      {"a click just past the half step", 11, 1, 15, 280},
      {"a click left of the slider", -5, 0, 15, 280},
      {"a click at the right end", 280, 14, 15, 280},
      {"a click, 141 pixels: steps of 10", 135, 13, 15, 141},
  };
  for (const Case& c : cases) {
    // For a click, the pixel step is width / 14 when there are 15 positions. With 280 pixels the
    // step is 20, so pixel 10 (half a step) stays at 0 and pixel 11 moves to 1. With 141 pixels
    // the step is 10, so 135 lies at 13.5 and rounds down to 13. Results are clamped to
    // 0..count-1.
    const int position = c.width ? DpiPositionOfPixel(c.value, c.width, c.dpiCount)
                                 : DpiPositionOfValue(c.value, c.dpiCount);
    EXPECT_EQ(position, c.position) << c.name;
  }
}

TEST(AimSlider, PixelBandsOfTwentyWhateverTheDpiList) {
  // Position i covers -14 + 20 i < x <= 6 + 20 i.
  const std::pair<int, int> cases[] = {{-100, 0}, {-14, 0}, {6, 0}, {7, 1}, {26, 1}, {27, 2},
                                       {146, 7}, {147, 8}, {286, 14}, {287, 14}, {1000, 14}};
  // Here the slider width and the DPI count play no part. Pixel 7 is the first in band 1, and
  // anything from 287 up stays at 14.
  for (const auto& [x, position] : cases) EXPECT_EQ(AimPositionOfPixel(x), position) << x;
}

TEST(DpiLevelRule, LabelClicksAddAndRemoveOnlyAtTheEnd) {
  struct Case {
    int count;
    int clicked;
    std::optional<int> after;
  } cases[] = {
      {6, 7, 7},             // the first unused level is added
      {7, 6, 7},             // a level inside keeps the count (sent again all the same)
      {7, 7, 6},             // the last level in use is removed
      {1, 1, std::nullopt},  // the only level: nothing changes, nothing is sent
      {1, 2, 2},
      {8, 8, 7},
      {6, 8, 6},             // beyond the first unused level: nothing added
  };
  // Clicking count + 1 adds a level and clicking count removes one, except when only one level is
  // left. Other clicks keep the count, and so does a click two or more past the end (6, 8 gives
  // 6). Only 1, 1 returns nullopt.
  for (const Case& c : cases) EXPECT_EQ(LevelCountAfterClick(c.count, c.clicked), c.after) << c.count << " " << c.clicked;
}

TEST(DpiValues, OddLevelsTakeTheLowNibbleAndKeepTheirPartner) {
  struct Case {
    std::uint8_t pair;
    int level;
    int index;
    std::uint8_t packed;
  } cases[] = {
      {0x63, 1, 2, 0x62}, {0x63, 2, 2, 0x23}, {0xA8, 3, 14, 0xAE}, {0xA8, 4, 0, 0x08}, {0xFF, 8, 9, 0x9F}, {0xFF, 7, 0, 0xF0},
  };
  // Two levels share a byte. An odd level writes its index into the low nibble (0x63 with index 2
  // gives 0x62) and an even level into the high nibble (0x63 gives 0x23), leaving the partner's
  // nibble alone. The byte for level L is 44 + (L - 1) / 2, so levels 1 and 2 use byte 44 and
  // levels 7 and 8 use byte 47.
  for (const Case& c : cases) EXPECT_EQ(PackDpiValue(c.pair, c.level, c.index), c.packed) << c.level;
  EXPECT_EQ(DpiValueByte(1), 44u);
  EXPECT_EQ(DpiValueByte(8), 47u);

  // The factory image: 800, 1600, 2400, 4800, 6400, 12000, and no value on levels 7 and 8.
  Mirror m{};
  const Image factory = testing::FactoryImage(1);
  std::copy_n(factory.begin(), m.size(), m.begin());
  std::vector<int> indexes;
  for (int level = 1; level <= 8; ++level) indexes.push_back(DpiValueIndex(m, level));
  // Index 15 is what levels 7 and 8 hold when they have no value.
  EXPECT_EQ(indexes, (std::vector<int>{3, 6, 8, 10, 11, 14, 15, 15}));
}

TEST(DpiNames, TheEnglishTableHasNoNameForTheLastValue) {
  const LanguageTable& english = Languages().Table(3);
  const LanguageTable& russian = Languages().Table(1);
  // Display names are looked up by index 1 through 15, and 0 or 16 give an empty string.
  // DpiIndexOfName returns a 0-based index, so the "600" shown at display index 3 is found as 2.
  EXPECT_EQ(GetDisplayByIndex(english, 3), "600");
  EXPECT_EQ(GetDisplayByIndex(english, 15), "");
  EXPECT_EQ(GetDisplayByIndex(russian, 15), "12000");
  EXPECT_EQ(GetDisplayByIndex(russian, 0), "");
  EXPECT_EQ(GetDisplayByIndex(russian, 16), "");
  EXPECT_EQ(DpiIndexOfName(english, "600", 15), 2);
  EXPECT_EQ(DpiIndexOfName(english, "12000", 15), std::nullopt);
  EXPECT_EQ(DpiIndexOfName(russian, "12000", 15), 14);
  // With a count of 14, name 15 is outside the search, so "12000" is not found.
  EXPECT_EQ(DpiIndexOfName(russian, "12000", 14), std::nullopt) << "only the first DPI_Count names";
  EXPECT_EQ(DpiIndexOfName(english, "", 15), std::nullopt);
}

TEST(DpiColours, SixHexDigitsAndNothingElse) {
  EXPECT_EQ(ParseRgb("12ab3F"), (Rgb{0x12, 0xAB, 0x3F}));
  EXPECT_EQ(RgbText(Rgb{0x12, 0xAB, 0x3F}), "12AB3F");
  // Only exactly six hex digits parse; a length of five or seven, a non-hex letter, a leading '#'
  // or a blank all give nullopt. Lower-case input is accepted, and RgbText writes upper case.
  for (const char* bad : {"", "12ab3", "12ab345", "GG0000", "#12ab3", " 12ab3"}) EXPECT_EQ(ParseRgb(bad), std::nullopt) << bad;
}

// ---- What each change sends ----

TEST_F(DpiWritesTest, ALevelValueIsFollowedByTheCurrentLevelSentAgain) {
  struct Case {
    const char* name;
    int level, index, current;
    std::vector<std::string> writes;
  } cases[] = {
      // Factory: byte 44 = 63 (levels 1 and 2), 45 = A8.
      {"level 1 to 600, second level current", 1, 2, 1, {"2C=62", "A6=00", "A6=01", "A3", "BF"}},
      {"level 4 to 200, first level current", 4, 0, 0, {"2D=08", "A6=01", "A6=00", "A3", "BF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's expected bytes assume the factory values 63 and A8 at 44 and 45, so setup runs
    // again instead of carrying over the previous case's writes.
    SetUp();
    // The level byte is written first. The current-level byte is then set to another level and
    // back to the current one: current 1 sends 00 and then 01, while current 0 sends 01 and then
    // 00.
    ASSERT_TRUE(WriteDpiLevelValue(s.link, m(), c.level, c.index, c.current));
    EXPECT_EQ(Writes(s), c.writes);
    EXPECT_EQ(DpiValueIndex(m(), c.level), c.index);
    EXPECT_EQ(m()[image::kCurrentDpiLevel], c.current);
    ExpectMouseInStep(s, m());
  }
}

TEST_F(DpiWritesTest, TheLevelCountMakesTheLastLevelCurrent) {
  // The count is stored minus one (7 becomes 06). The current level becomes the last one, index
  // 06, and the current-level byte also takes 0-based values, so level 3 is sent as 02.
  ASSERT_TRUE(WriteDpiLevelCount(s.link, m(), 7));
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"2B=06", "A6=06", "A3", "BF"}));
  ExpectMouseInStep(s, m());
  s.trace.Clear();
  ASSERT_TRUE(WriteCurrentDpiLevel(s.link, m(), 3));
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"A6=02", "BF"}));
  ExpectMouseInStep(s, m());
}

TEST_F(DpiWritesTest, AColourSendsEachChangedChannelThenAllThree) {
  struct Case {
    const char* name;
    int level;
    Rgb colour;
    std::vector<std::string> writes;
  } cases[] = {
      // Level 2 is 00FF00 at 90..92.
      {"blue only", 2, {0x00, 0xFF, 0x80}, {"5C=80", "A3", "5A=00FF80", "A3"}},
      {"every channel", 1, {0x10, 0x20, 0x30}, {"57=10", "A3", "58=20", "A3", "59=30", "A3", "57=102030", "A3"}},
      {"the same colour", 8, {0x7F, 0x7F, 0x7F}, {"6C=7F7F7F", "A3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Level L's colour starts at byte 87 + 3 (L - 1): 87 for level 1, 90 for level 2, 108 for
    // level 8. Each changed channel is written alone, followed by the three bytes together. An
    // unchanged colour sends only the three-byte write.
    ASSERT_TRUE(WriteDpiColour(s.link, m(), c.level, c.colour));
    EXPECT_EQ(Writes(s), c.writes);
    EXPECT_EQ(DpiColour(m(), c.level), c.colour);
    ExpectMouseInStep(s, m());
  }
}

TEST_F(DpiWritesTest, AWriteWithoutTheMouseIsNotReportedSent) {
  // With the device forgotten, each write must return false.
  s.transport.ForgetDevice();
  EXPECT_FALSE(WriteDpiLevelValue(s.link, m(), 1, 2, 1));
  EXPECT_FALSE(WriteDpiLevelCount(s.link, m(), 3));
  EXPECT_FALSE(WriteDpiColour(s.link, m(), 1, {1, 2, 3}));
}

// ---- Report rate ----

TEST(ReportRateBits, BitsFiveAndFourAloneCarryTheRate) {
  struct Case {
    std::uint8_t byte4;
    int hz;
    std::uint8_t with;
  } cases[] = {{0xFF, 125, 0xCF}, {0xFF, 250, 0xDF}, {0xFF, 500, 0xEF}, {0x00, 1000, 0x30}, {0x8A, 250, 0x9A}};
  // Bits 5-4 of byte 4 select the rate: 00 for 125, 01 for 250, 10 for 500 and 11 for 1000. Every
  // other bit survives, as 0x8A with 250 giving 0x9A shows. Decoding the byte back must give the
  // same rate, and a rate outside the four, such as 333, has no index.
  for (const Case& c : cases) {
    EXPECT_EQ(WithReportRate(c.byte4, c.hz), c.with) << c.hz;
    EXPECT_EQ(ReportRateOfByte(c.with), c.hz);
  }
  EXPECT_EQ(ReportRateIndex(333), std::nullopt);
}

TEST_F(DpiWritesTest, ANewRateRestartsTheMouseAndTheSameRateIsOnlySent) {
  int lastKnown = 1000;
  const int reads = s.session.FullReadCount();
  const std::int64_t start = s.clock.NowMs();
  // A changed rate is written, then the mouse is restarted and searched for again. lastKnown is
  // updated only once this has been sent.
  const RateChange change = ApplyReportRate(s.session, 500, lastKnown);
  EXPECT_TRUE(change.sent);
  EXPECT_TRUE(change.restarted);
  EXPECT_EQ(lastKnown, 500);
  const auto writes = Writes(s);
  ASSERT_GE(writes.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 4),
            (std::vector<std::string>{"04=EF", "A3", "0E 00 00 00 00 00 00", "0D 00 00 00 00 00 00"}))
      << "byte 4 with bits 5-4 = 10, the restart, then a fresh search";
  const std::int64_t waited = s.clock.NowMs() - start;
  // The simulated clock must advance between 17 and 18 seconds across the restart and the new
  // search.
  EXPECT_GE(waited, 17000);
  EXPECT_LT(waited, 18000);
  EXPECT_EQ(s.sim.Restarts(), 1);
  EXPECT_EQ(s.session.FullReadCount(), reads + 1);
  EXPECT_EQ(s.sim.Image()[image::kOptions4], 0xEF);
  EXPECT_TRUE(s.screens.Called("notimer")) << "the device watch must not take the restart for an unplug";

  s.trace.Clear();
  // When the rate equals lastKnown, only the byte write and A3 are sent, with no restart.
  const RateChange again = ApplyReportRate(s.session, 500, lastKnown);
  EXPECT_TRUE(again.sent);
  EXPECT_FALSE(again.restarted);
  EXPECT_EQ(Writes(s), (std::vector<std::string>{"04=EF", "A3"}));
  EXPECT_EQ(s.sim.Restarts(), 1);

  // Without the mouse nothing is taken as the new rate.
  s.transport.ForgetDevice();
  // A failed send leaves lastKnown at the old rate, so the next attempt is still treated as a
  // change.
  const RateChange lost = ApplyReportRate(s.session, 125, lastKnown);
  EXPECT_FALSE(lost.sent);
  EXPECT_FALSE(lost.restarted);
  EXPECT_EQ(lastKnown, 500);
  EXPECT_EQ(s.sim.Restarts(), 1);
}

// ---- Aim DPI ----

// Factory image 1 with the game profile's buttons 5 and 12 given codes, checksum kept sound.
SimulatedMouseConfig WithGameButtons(FunctionCode button5, FunctionCode button12) {
  // The buttons are stored through a Mirror, which is shorter than the image. The mirror is copied
  // back and the game profile section's checksum recomputed, so the simulated mouse starts from an
  // image with a valid checksum.
  SimulatedMouseConfig config = SimStack::Defaults();
  Mirror m{};
  std::copy_n(config.image.begin(), m.size(), m.begin());
  StoreButtonCode(m, kGameProfile, 5, button5);
  StoreButtonCode(m, kGameProfile, 12, button12);
  std::copy(m.begin(), m.end(), config.image.begin());
  SetSectionChecksum(config.image, image::kProfile2Section);
  return config;
}

constexpr FunctionCode kRightKey(0x01, 0x02, 0x00, 0x00);

class AimKeyTest : public DpiWritesTest {
 protected:
  // Button 5 gets a plain key and button 12 an aim key whose second byte is 0x03.
  AimKeyTest() : DpiWritesTest(WithGameButtons(kRightKey, FunctionCode(0x05, 0x03, 0x00, 0x00))) {}
};

TEST_F(AimKeyTest, EveryAimKeyIsRewrittenAndTheProfilesWritten) {
  // The aim level is the code's second byte plus one, so 0x03 reads as level 4. The office profile
  // has no aim key and gives nullopt.
  EXPECT_EQ(AimLevelOfProfile(m(), kGameProfile), 4);
  EXPECT_EQ(AimLevelOfProfile(m(), kOfficeProfile), std::nullopt);
  // Only button 12 holds an aim key, so one key is rewritten: level 10 is stored as 0x09.
  const AimChange change = SettingAIMKey(s.link, m(), 10);
  EXPECT_EQ(change.keys, 1);
  EXPECT_TRUE(change.sent);
  const FunctionCode expected(0x05, 0x09, 0x00, 0x00);
  EXPECT_EQ(ButtonCode(m(), kGameProfile, 12), expected);
  const Image mouse = s.sim.Image();
  EXPECT_TRUE(std::equal(mouse.begin() + image::kProfiles.first, mouse.begin() + image::kProfiles.end(),
                         m().begin() + image::kProfiles.first));
  EXPECT_TRUE(SectionChecksumValid(mouse, image::kProfile2Section));
  const auto writes = Writes(s);
  ASSERT_EQ(writes.size(), 4u);
  // Both profiles go out in one block write, followed by a read of the user section. The remaining
  // two entries are not checked here.
  EXPECT_EQ(writes[0], "07 00 C0 00 62 00 00");  // both profiles
  EXPECT_EQ(writes[1], "06 00 A4 00 1C 00 00");  // the user section read back for the re-select
  EXPECT_EQ(AimLevelOfProfile(m(), kGameProfile), 10);
}

TEST_F(DpiWritesTest, WithoutAnAimKeyNothingIsSent) {
  const Mirror before = m();
  // With no aim key in the game profile, nothing changes: the mirror stays as it was and no trace
  // entry is made, not even a read.
  const AimChange change = SettingAIMKey(s.link, m(), 3);
  EXPECT_EQ(change.keys, 0);
  EXPECT_FALSE(change.sent);
  EXPECT_EQ(m(), before);
  EXPECT_TRUE(s.trace.Entries().empty());
}

TEST(AimLevel, TheLastAimKeyWithALevelWins) {
  struct Case {
    const char* name;
    FunctionCode button5, button12;
    std::optional<int> level;
  } cases[] = {
      {"two aim keys", FunctionCode(0x05, 0x02, 0, 0), FunctionCode(0x05, 0x06, 0, 0), 7},
      {"the later one names no level", FunctionCode(0x05, 0x02, 0, 0), FunctionCode(0x05, 0xFF, 0, 0), 3},
      {"only one without a level", kRightKey, FunctionCode(0x05, 0xFF, 0, 0), std::nullopt},
  };
  // Button 12 comes after button 5, so its level wins: 0x06 gives 7. A later aim key with 0xFF
  // names no level and leaves the earlier key's 3, and an 0xFF key alone gives nullopt.
  for (const Case& c : cases) {
    Mirror m{};
    const Image image = WithGameButtons(c.button5, c.button12).image;
    std::copy_n(image.begin(), m.size(), m.begin());
    EXPECT_EQ(AimLevelOfProfile(m, kGameProfile), c.level) << c.name;
  }
}

}  // namespace
}  // namespace orvane
