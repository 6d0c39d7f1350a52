// The profile switches of both button tables and the choices they carry: the offset edit, the
// full switch code, the rewrite of every button that switches to a profile, and the write of
// both profiles on the simulated mouse.

#include "buttons/profile_switch_codes.h"

#include <gtest/gtest.h>

#include "buttons/button_assignment.h"
#include "device/sim_fixture.h"
#include "skin/language_table.h"

namespace orvane {
namespace {

using testing::SimStack;

constexpr FunctionCode Code(std::uint32_t number) { return FunctionCode::FromNumber(number); }

const LanguageTable& English() {
  static const LanguageSet languages = LanguageSet::LoadBuiltIn();
  return languages.Table(3);
}

BothProfileNames EnglishNames(const Mirror& m) {
  CodeNameContext naming;
  naming.language = &English();
  naming.icType = DeviceType::kI2C;
  return NamesOfBothProfiles(m, naming);
}

TEST(OffsetEdit, HexDigitsWithTheLargestOffsetInPlaceOfMore) {
  const struct {
    const char* typed;
    std::optional<std::uint16_t> value;
    const char* shown;
  } cases[] = {
      {"", 0, ""},           {"18", 0x18, "18"},       {"a5", 0xA5, "a5"},
      {"1A5", 0x1A5, "1A5"}, {"FFF", 0xFFF, "FFF"},    {"fff", 0xFFF, "fff"},
      {"1000", 0xFFF, "FFF"}, {"0018", 0x18, "0018"},   {"0000FFF", 0xFFF, "0000FFF"},
      {"FFFFFFFFFFFFFFFFFFFFFFFF", 0xFFF, "FFF"},       {"1G", std::nullopt, "1G"},
      {"-1", std::nullopt, "-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OffsetOfText(c.typed), c.value) << c.typed;
    EXPECT_EQ(CorrectedOffsetText(c.typed), c.shown) << c.typed;
  }
  // The edit shows a value as hex digits that read back as the same value; 0 as an empty edit.
  EXPECT_EQ(OffsetText(0), "");
  EXPECT_EQ(OffsetText(0x18), "18");
  EXPECT_EQ(OffsetText(0xABC), "ABC");
  for (std::uint16_t v = 0; v <= kLargestSwitchOffset; ++v) ASSERT_EQ(OffsetOfText(OffsetText(v)), v) << v;
}

TEST(FullProfileSwitchCode, OptionsColourAndOffset) {
  const struct {
    const char* what;
    int profile;
    ProfileSettingChoices choices;
    LedType led;
    std::uint32_t code;
  } cases[] = {
      {"office, no options", 0, {}, LedType::kMCULED, 0x07800018},
      {"game, every option, specified colour", 1, {true, true, true, {0, 10, 0}, 0x18}, LedType::kRGB, 0x07F1F018},
      {"third, return to zero, last colour, long offset", 2, {true, false, false, {0, 0, 9}, 0x3A5}, LedType::kRGB,
       0x07C293A5},
      {"adjust XY, second colour", 0, {false, true, false, {1, 0, 0}, 0x00}, LedType::kRGB, 0x07A01000},
      {"change colour only", 1, {false, false, true, {0, 4, 0}, 0x20}, LedType::kRGB, 0x07914020},
      {"sync lighting: the specified colour for every profile", 0, {false, false, false, {3, 4, 5}, 0x18},
       LedType::kSync, 0x0780F018},
      {"no colour chosen counts as colour 1", 2, {false, false, false, {0, 0, -1}, 0x18}, LedType::kRGB, 0x07820018},
      {"an offset past the largest is the largest", 0, {false, false, false, {0, 0, 0}, 0xFFFF}, LedType::kRGB,
       0x07800FFF},
      {"no such profile", 3, {}, LedType::kRGB, 0x00000000},
  };
  for (const auto& c : cases) EXPECT_EQ(FullProfileSwitchCode(c.profile, c.choices, c.led).Number(), c.code) << c.what;
}

// Buttons that switch to each profile in both tables, and neighbours that must stay as they are.
Mirror SwitchButtons() {
  Mirror m{};
  StoreButtonCode(m, 1, 1, Code(0x01010000));   // Left Key
  StoreButtonCode(m, 1, 4, Code(0x07800000));   // Office Mode
  StoreButtonCode(m, 1, 5, Code(0x07D1F018));   // Game Mode, as gun display picks it
  StoreButtonCode(m, 1, 6, Code(0x07000000));   // KB Switch Loop
  StoreButtonCode(m, 1, 7, Code(0x07830000));   // no name
  StoreButtonCode(m, 2, 1, Code(0x01010000));
  StoreButtonCode(m, 2, 9, Code(0x07F25518));   // Third Mode with every option
  StoreButtonCode(m, 2, 12, Code(0x07810000));  // Game Mode
  StoreComboKeyCode(m, 3, Code(0x07800018));    // combination keys are not in the tables
  return m;
}

TEST(ProfileSwitchRewrite, EverySwitchTakesItsProfilesCodeByName) {
  const RuleNames rule = RuleNames::From(English());
  const struct {
    const char* what;
    ProfileSettingChoices choices;
    LedType led;
    std::uint32_t office, game, third;
  } cases[] = {
      {"the defaults", {}, LedType::kMCULED, 0x07800018, 0x07810018, 0x07820018},
      {"every option, a colour each", {true, true, true, {3, 10, 9}, 0x3FF}, LedType::kRGB, 0x07F033FF, 0x07F1F3FF,
       0x07F293FF},
      {"sync lighting", {false, true, false, {3, 4, 5}, 0x18}, LedType::kSync, 0x07A0F018, 0x07A1F018, 0x07A2F018},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mirror image = SwitchButtons();
    EXPECT_EQ(ApplyProfileSwitchCodes(image, c.choices, c.led, EnglishNames(image), rule), 4);
    EXPECT_EQ(ButtonCode(image, 1, 4).Number(), c.office);
    EXPECT_EQ(ButtonCode(image, 1, 5).Number(), c.game);
    EXPECT_EQ(ButtonCode(image, 2, 12).Number(), c.game);
    EXPECT_EQ(ButtonCode(image, 2, 9).Number(), c.third);
    EXPECT_EQ(ButtonCode(image, 1, 1).Number(), 0x01010000u);
    EXPECT_EQ(ButtonCode(image, 1, 6).Number(), 0x07000000u) << "the profile loop is no switch to one profile";
    EXPECT_EQ(ButtonCode(image, 1, 7).Number(), 0x07830000u) << "a code without a name";
    EXPECT_EQ(ComboKeyCode(image, 3).Number(), 0x07800018u);
  }
}

TEST(ProfileSwitchRewrite, ButtonsAreFoundByTheirNamesOnly) {
  // Names of another language than the rule's find nothing; nor do empty names with a
  // language that lacks the texts (an empty name is no switch's name).
  Mirror m = SwitchButtons();
  const Mirror before = m;
  RuleNames russian = RuleNames::From(LanguageSet::LoadBuiltIn().Table(1));
  EXPECT_EQ(ApplyProfileSwitchCodes(m, {}, LedType::kRGB, EnglishNames(m), russian), 0);
  CodeNameContext noLanguage;
  EXPECT_EQ(ApplyProfileSwitchCodes(m, {}, LedType::kRGB, NamesOfBothProfiles(m, noLanguage),
                                    RuleNames::From(LanguageTable{})),
            0);
  EXPECT_EQ(m, before);
}

class SwitchWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.session.ReFindDev());
    StoreButtonCode(mirror(), 1, 10, Code(0x07800018));
    StoreButtonCode(mirror(), 2, 11, Code(0x07D1F018));
    s.trace.Clear();
  }
  Mirror& mirror() { return s.session.State().ImageMirror; }
  bool Rewrite(bool refreshing) {
    return RewriteProfileSwitchCodes(s.link, mirror(), choices, LedType::kMCULED, EnglishNames(mirror()),
                                     RuleNames::From(English()), refreshing);
  }
  std::uint32_t MouseCode(std::size_t offset) const {
    const Image mouse = s.sim.Image();
    return FunctionCode(mouse[offset], mouse[offset + 1], mouse[offset + 2], mouse[offset + 3]).Number();
  }

  SimStack s;
  ProfileSettingChoices choices{true, false, true, {2, 10, 0}, 0x1A5};
};

TEST_F(SwitchWrites, BothProfilesGoToTheMouseThenTheReselect) {
  ASSERT_TRUE(Rewrite(false));
  std::string commands;
  for (const TraceEntry& e : s.trace.Entries())
    if (e.kind == 'S' && e.bytes[0] == 0x40) commands += e.bytes[1] == 0x05 ? "c" : e.bytes[1] == 0x07 ? "B" : "R";
  EXPECT_EQ(commands, "BRcc") << "one block of both profiles, the user section read, profile 15 and back";
  EXPECT_EQ(MouseCode(image::Profile1ButtonOffset(10)), 0x07D021A5u);
  EXPECT_EQ(MouseCode(image::Profile2ButtonOffset(11)), 0x07D1F1A5u);
  const Image mouse = s.sim.Image();
  EXPECT_EQ(mouse[240], mirror()[240]) << "profile 1's fresh checksum";
  EXPECT_EQ(mouse[289], mirror()[289]) << "profile 2's fresh checksum";
  EXPECT_EQ(mouse[164], mirror()[164]) << "the mouse is back on its profile";
}

TEST_F(SwitchWrites, WhileRefreshingOnlyTheImageCopyTakesTheCodes) {
  const Image mouseBefore = s.sim.Image();
  EXPECT_TRUE(Rewrite(true));
  EXPECT_TRUE(s.trace.Entries().empty());
  EXPECT_EQ(s.sim.Image(), mouseBefore);
  EXPECT_EQ(ButtonCode(mirror(), 1, 10).Number(), 0x07D021A5u);
}

TEST_F(SwitchWrites, ATransferTheMouseDidNotTakeIsReported) {
  s.sim.AddFault(FailSendsFrom(1));
  EXPECT_FALSE(Rewrite(false));
  EXPECT_EQ(ButtonCode(mirror(), 2, 11).Number(), 0x07D1F1A5u) << "the image copy keeps the change";
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The options the screens start from are those the image's switches carry, so rewriting the
// switches after a colour change keeps them.
TEST(ProfileSwitchOptions, TakenFromTheFirstSwitchOfTheImage) {
  struct Case {
    const char* name;
    std::optional<FunctionCode> comboKey3, profile2Button5;
    ProfileSwitchOptions expected;
  };
  const Case cases[] = {
      {"no switch anywhere", std::nullopt, std::nullopt, {}},
      {"a gun-display switch in a combination key", FunctionCode(0x07, 0xD1, 0xF0, 0x18), std::nullopt, {true, false, true}},
      {"the combination keys come first", FunctionCode(0x07, 0xA0, 0x00, 0x18), FunctionCode(0x07, 0xD1, 0x00, 0x18),
       {false, true, false}},
      {"else a button's switch", std::nullopt, FunctionCode(0x07, 0xF2, 0x30, 0x18), {true, true, true}},
      {"the profile loop (no bit 7) is no switch", FunctionCode(0x07, 0x01, 0x00, 0x00), std::nullopt, {}},
  };
  for (const Case& c : cases) {
    Mirror m{};
    if (c.comboKey3) StoreComboKeyCode(m, 3, *c.comboKey3);
    if (c.profile2Button5) StoreButtonCode(m, 2, 5, *c.profile2Button5);
    EXPECT_EQ(ProfileSwitchOptionsOf(m), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace orvane
