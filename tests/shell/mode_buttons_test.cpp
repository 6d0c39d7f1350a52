/*
 * Checks the pure mapping from a mode and its switches to the five user-section bytes written at
 * offsets 164 and 167 to 170. It also checks which list entry byte 167 stands for and the menu
 * layout each mode gets. Each test is a table of rows checked one by one.
 */
#include "shell/mode_buttons.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ModeButtons, WritesOfEachModeAndSwitch) {
  struct Case {
    Mode mode;
    ModeSwitches s;
    std::array<std::uint8_t, 5> bytes;  // 164, 167, 168, 169, 170
  } cases[] = {
      {Mode::kOffice, {false, false, 1, 3}, {0x30, 0, 0, 0, 0}},
      {Mode::kOffice, {true, false, 1, 10}, {0xF0, 1, 0, 0, 0}},   // fixed colour
      {Mode::kGame, {false, false, 1, 10}, {0xF1, 0, 15, 0, 24}},
      {Mode::kGame, {false, true, 1, 7}, {0x01, 4, 15, 0, 24}},    // GD: 0x01 whatever the colour
      {Mode::kGame, {true, true, 1, 2}, {0x01, 5, 15, 0, 24}},
      {Mode::kGame, {true, false, 1, 2}, {0x21, 1, 15, 0, 24}},
      {Mode::kThird, {false, true, 1, 10}, {0xF2, 0, 0, 0, 0}},
      {Mode::kThird, {true, true, 0, 4}, {0x42, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ModeWrites w = ModeButtonWrites(c.mode, c.s);
    // In every row the low nibble of byte 164 is the mode's place: 0x30 and 0xF0 for office, 0xF1,
    // 0x01 and 0x21 for game, 0xF2 and 0x42 for the third mode.
    const std::uint8_t offsets[] = {164, 167, 168, 169, 170};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(w[i].offset, offsets[i]);
      EXPECT_EQ(w[i].value, c.bytes[i]) << "mode " << int(c.mode) << " byte " << int(offsets[i]);
    }
  }
}

// Byte 167 as cb_BtnEFT shows it: the gun-display forms 4 and 5 are entries 0 and 1.
TEST(ModeButtons, ButtonEffectEntryOfByte167) {
  const std::pair<std::uint8_t, std::optional<int>> cases[] = {
      {0, 0}, {1, 1}, {4, 0}, {5, 1}, {2, std::nullopt}, {3, std::nullopt}, {6, std::nullopt}, {0xFF, std::nullopt}};
  // Entries 0 and 1 come from bytes 0 and 1 or from 4 and 5; every other byte here, 0xFF included,
  // has no entry.
  for (const auto& [byte, entry] : cases) EXPECT_EQ(ButtonEffectEntry(byte), entry) << int(byte);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(ModeMenuLayout, PanelsAndEntriesOfEachMode) {
  const auto none = std::nullopt;
  struct Case {
    Mode mode;
    bool be, gd, combo8;
    ModeMenuLayout expected;
  } cases[] = {
      {Mode::kOffice, false, true, true, {170, 218, none, none, false, true, false}},
      {Mode::kOffice, true, false, true, {170, 242, 217, 289, false, true, false}},
      {Mode::kGame, true, true, true, {194, 314, 289, 217, true, false, true}},
      {Mode::kGame, false, true, false, {194, 290, 289, 217, true, false, false}},
      {Mode::kGame, false, false, true, {170, 218, none, none, true, false, false}},  // no GD: as office
      {Mode::kThird, true, true, true, {170, 242, 217, 289, none, none, false}},
  };
  for (const Case& c : cases) {
    ModeSwitches s;
    s.beEnable = c.be;
    s.gdEnable = c.gd;
    // By these rows, GD in game mode raises the special panel from 218 to 290 and the main panel
    // to 194, and BE adds 24 more (314). Office and third mode count only BE (242). The effect and
    // fire macro rows swap tops: 289 and 217 with GD in game, 217 and 289 otherwise.
    const ModeMenuLayout l = ModeMenuLayoutFor(c.mode, s, c.combo8);
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " be " << c.be << " gd " << c.gd);
    EXPECT_EQ(l.mainHeight, c.expected.mainHeight);
    EXPECT_EQ(l.specialHeight, c.expected.specialHeight);
    EXPECT_EQ(l.buttonEffectTop, c.expected.buttonEffectTop);
    EXPECT_EQ(l.fireMacroKeyTop, c.expected.fireMacroKeyTop);
    EXPECT_EQ(l.profile1Shown, c.expected.profile1Shown);
    EXPECT_EQ(l.profile2Shown, c.expected.profile2Shown);
    EXPECT_EQ(l.comboKey8Shown, c.expected.comboKey8Shown);
  }
}

}  // namespace
}  // namespace orvane
