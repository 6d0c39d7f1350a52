// The mouse's built-in combinations: Combo Enable masks, the mode-switch methods, the LED-mode
// combination, the gun-key switch, the key page's toggles and the engineer page's current profile.

#include "buttons/combination_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "device/sim_fixture.h"
#include "skin/language_table.h"

namespace orvane {
namespace {

using testing::SimStack;

// Builds a FunctionCode from its 32-bit number, so expected codes can be written as hex literals.
constexpr FunctionCode Code(std::uint32_t number) { return FunctionCode::FromNumber(number); }

// The built-in language set is loaded on the first call and kept for the run. The expected caption
// texts come from the table at index 3.
const LanguageTable& English() {
  static const LanguageSet languages = LanguageSet::LoadBuiltIn();
  return languages.Table(3);
}

// Uses the English table and an I2C device type, and leaves the fire keys at their defaults.
CodeNameContext Naming() {
  CodeNameContext naming;
  naming.language = &English();
  naming.icType = DeviceType::kI2C;
  return naming;
}

// Buttons of every function the rules look for; the masked ones carry a stale mask 0x40.
// Profile 1: 1 Left, 2 Backward, 3 Forward, 4 Middle, 5 CPI Loop, 6 CPI +, 7 CPI -, 8 Right,
// 9 TOMPSON Fire. Profile 2: 1 Left, 2 Backward, 3 UZI Fire, 4 Middle, 5 AKM Fire.
Mirror ButtonsOfEveryKind() {
  // Starts from an all-zero mirror, so every button and combination key not set below holds code
  // 0.
  Mirror m{};
  // Left (0x01010000) and Right (0x01020000) end in 00, and the Combo Enable test checks on
  // buttons 1 and 8 that they stay as they are.
  const std::pair<int, std::uint32_t> office[] = {
      {1, 0x01010000}, {2, 0x01080040}, {3, 0x01100040}, {4, 0x01040540}, {5, 0x09000040},
      {6, 0x09010040}, {7, 0x09020040}, {8, 0x01020000}, {9, 0x0B150240}};
  const std::pair<int, std::uint32_t> game[] = {
      {1, 0x01010000}, {2, 0x01080040}, {3, 0x0B060340}, {4, 0x01040040}, {5, 0x0B000140}};
  for (const auto& [b, code] : office) StoreButtonCode(m, 1, b, Code(code));
  for (const auto& [b, code] : game) StoreButtonCode(m, 2, b, Code(code));
  // Keys 2 and 4 are the ones the mode-switch and LED-mode rules write; 0x12345678 shows a key no
  // rule has touched.
  StoreComboKeyCode(m, 2, Code(0x12345678));
  StoreComboKeyCode(m, 4, Code(0x12345678));
  return m;
}

class Combinations : public ::testing::Test {
 protected:
  // Names are recomputed from the mirror passed in, so a test calls this again after it changes
  // codes.
  BothProfileNames Names(const Mirror& mirror) {
    CodeNameContext naming = Naming();
    return NamesOfBothProfiles(mirror, naming);
  }
  // Reads from the fixture's own mirror m, which each test may reset or rewrite.
  std::uint32_t At(int profile, int button) const { return ButtonCode(m, profile, button).Number(); }
  std::uint32_t Key(int key) const { return ComboKeyCode(m, key).Number(); }

  Mirror m = ButtonsOfEveryKind();
  // Rule texts from the English table, shared by every test of the fixture.
  RuleNames rule = RuleNames::From(English());
};

TEST_F(Combinations, RuleNamesComeFromTheLanguage) {
  EXPECT_EQ(rule.leftKey, "Left Key");
  EXPECT_EQ(rule.dpiDown, "CPI -");
  EXPECT_EQ(rule.ledMode, "LED Mode");
  // Fire Macro1 to Fire Macro10 count as gun keys while Fire Macro11 and a bare Fire Macro do not,
  // so the match is not by prefix alone.
  for (const char* gun : {"AKM Fire", "UZI Fire", "Fire Macro1", "Fire Macro10"}) EXPECT_TRUE(rule.IsGunKey(gun)) << gun;
  for (const char* other : {"", "Fire Macro11", "Fire Macro", "Fire Key1"}) EXPECT_FALSE(rule.IsGunKey(other)) << other;
  // A language without the texts finds no button by an empty name.
  const RuleNames none = RuleNames::From(LanguageTable{});
  Mirror before = m;
  // Every mask is nonzero, yet the mirror stays as it was: with empty rule texts and no profile
  // names, no button is found.
  ApplyComboEnable(m, {0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, 0x01, BothProfileNames{}, none);
  EXPECT_EQ(m, before);
}

TEST_F(Combinations, ComboEnableRewritesEachFunctionWithItsMask) {
  // Each of the nine Combo Enable list entries, read as hex text, equals the mask ComboEnableMask
  // gives for that index.
  for (std::size_t entry = 0; entry < 9; ++entry)
    EXPECT_EQ(std::stoi(kComboEnableEntries[entry], nullptr, 16), ComboEnableMask(static_cast<int>(entry)));
  // By the checks below, the six masks go to Middle, Backward, Forward, CPI Loop, CPI + and CPI -,
  // in that order; 0x04 goes to gun keys.
  ApplyComboEnable(m, {0x01, 0x08, 0x10, 0x20, 0x40, 0x80}, 0x04, Names(m), rule);
  EXPECT_EQ(At(1, 2), 0x01080008u) << "Backward";
  EXPECT_EQ(At(2, 2), 0x01080008u);
  EXPECT_EQ(At(1, 3), 0x01100010u);
  // 0x01040540 becomes 0x01040001, so the 05 in the third byte is dropped as well as the stale
  // mask.
  EXPECT_EQ(At(1, 4), 0x01040001u) << "the whole code is rewritten";
  EXPECT_EQ(At(1, 5), 0x09000020u);
  EXPECT_EQ(At(1, 6), 0x09010040u);
  EXPECT_EQ(At(1, 7), 0x09020080u);
  EXPECT_EQ(At(1, 9), 0x0B150204u) << "a gun key keeps bytes 0..2";
  // Profile 2's UZI Fire gets the same gun mask, so gun keys in both profiles are rewritten.
  EXPECT_EQ(At(2, 3), 0x0B060304u);
  // Left and Right keep their codes untouched.
  EXPECT_EQ(At(1, 1), 0x01010000u);
  EXPECT_EQ(At(1, 8), 0x01020000u);
}

// The Combo Enable lists show the masks the choices left on the buttons, so a change of one
// list made afterwards rewrites no button the choices set (the LED-mode combination's back
// buttons with a method that keeps it, the gun keys with the switch off).
TEST_F(Combinations, ComboEnableListsShowWhatTheChoicesLeftOnTheButtons) {
  struct Case {
    int led, method;
    bool gunSwitch;
  } cases[] = {{1, 0, false}, {1, 2, true}, {0, 5, true}, {1, 6, false}, {0, 3, true}, {0, 4, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "led " << c.led << " method " << c.method << " gun " << c.gunSwitch);
    m = ButtonsOfEveryKind();
    int method = c.method;
    // The LED-mode combination goes first and may change method, which is then handed on to the
    // method call.
    if (c.led) ApplyLedModeCombination(m, 1, method, Names(m), rule);
    const ToggleLook look = ApplyModeSwitchMethod(m, method, c.gunSwitch, 0x18, c.led, Names(m), rule);
    // A method that took the LED combination away leaves it recorded as off, matching what the
    // buttons now carry.
    const CombinationChoices choices{look.ledModeCombinationCleared ? 0 : c.led, method, c.gunSwitch};
    const MethodMasks masks = ComboEnableMasksOf(choices);
    const Mirror set = m;
    ApplyComboEnable(m, masks.buttons, masks.gunKeys, Names(m), rule);
    // Applying the masks these choices imply must leave every button exactly as the choices set
    // it.
    EXPECT_EQ(m, set);
  }
}

TEST_F(Combinations, ModeSwitchMethodSetsKeysMasksAndPictures) {
  // Methods 1 to 4 set key 4 and put 0x08 on one button. Methods 5 and 6 set key 2 and put 0x02 on
  // one back button. Method 0 clears both keys and every mask. Gun keys always take the method's
  // mask.
  struct Case {
    int method;
    std::uint32_t key2, key4;
    std::uint8_t middle, backward, forward, loop, up, down, gun;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {1, 0, 0x07D1F018, 0x08, 0, 0, 0, 0, 0, 0x08},
      {2, 0, 0x07D1F018, 0, 0, 0, 0x08, 0, 0, 0x08},
      {3, 0, 0x07D1F018, 0, 0, 0, 0, 0x08, 0, 0x08},
      {4, 0, 0x07D1F018, 0, 0, 0, 0, 0, 0x08, 0x08},
      {5, 0x07D1F018, 0, 0, 0x02, 0, 0, 0, 0, 0x02},
      {6, 0x07D1F018, 0, 0, 0, 0x02, 0, 0, 0, 0x02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    m = ButtonsOfEveryKind();
    // Gun switch on, offset 0x18 and LED combination off; 0x18 shows up as the last byte of
    // 0x07D1F018.
    const ToggleLook look = ApplyModeSwitchMethod(m, c.method, true, 0x18, 0, Names(m), rule);
    EXPECT_EQ(Key(2), c.key2);
    EXPECT_EQ(Key(4), c.key4);
    // Masked buttons start with 0x40 and end with exactly the method's mask, so the stale bits are
    // replaced, not OR-ed.
    EXPECT_EQ(At(1, 4), 0x01040000u | c.middle);
    EXPECT_EQ(At(1, 2), 0x01080000u | c.backward);
    EXPECT_EQ(At(2, 2), 0x01080000u | c.backward);
    EXPECT_EQ(At(1, 3), 0x01100000u | c.forward);
    EXPECT_EQ(At(1, 5), 0x09000000u | c.loop);
    EXPECT_EQ(At(1, 6), 0x09010000u | c.up);
    EXPECT_EQ(At(1, 7), 0x09020000u | c.down);
    EXPECT_EQ(At(1, 9), 0x0B150200u | c.gun);
    EXPECT_EQ(At(2, 5), 0x0B000100u | c.gun);
    // Method 0 shows every method toggle off, not only two of them.
    for (int t = 2; t <= 7; ++t) EXPECT_EQ(look.on[static_cast<std::size_t>(t)], t == c.method + 1) << t;
    // The method call alone lights neither toggle 1 (the LED-mode combination) nor toggle 8.
    EXPECT_FALSE(look.on[1]);
    EXPECT_FALSE(look.on[8]);
  }
  // Without the gun-key switch the gun keys carry no mask; the offset's high bits go with it.
  m = ButtonsOfEveryKind();
  // With offset 0x123, key 4 becomes 0x07D1F123: the offset fills the low twelve bits, 0xF000 |
  // 0x123 = 0xF123.
  ApplyModeSwitchMethod(m, 1, false, 0x123, 0, Names(m), rule);
  EXPECT_EQ(At(1, 9), 0x0B150200u);
  EXPECT_EQ(Key(4), 0x07D1F123u);
  // An entry the list does not have changes nothing.
  m = ButtonsOfEveryKind();
  const ToggleLook none = ApplyModeSwitchMethod(m, 7, true, 0x18, 0, Names(m), rule);
  EXPECT_EQ(m, ButtonsOfEveryKind());
  // on holds optionals, and every one is empty here, so no toggle picture is asked to change.
  for (const auto& picture : none.on) EXPECT_FALSE(picture);
}

TEST_F(Combinations, ModeSwitchAndLedCombinationShareKeyTwo) {
  // A two-button method takes key 2 from the LED-mode combination.
  m = ButtonsOfEveryKind();
  // Method 5 (back + right) while the LED-mode combination is on.
  ToggleLook look = ApplyModeSwitchMethod(m, 5, false, 0x18, 1, Names(m), rule);
  EXPECT_TRUE(look.ledModeCombinationCleared);
  EXPECT_EQ(look.on[1], false);
  EXPECT_EQ(Key(2), 0x07D1F018u);
  // A long-press method leaves the LED-mode combination as it is: key 2 and the back buttons.
  m = ButtonsOfEveryKind();
  look = ApplyModeSwitchMethod(m, 2, false, 0x18, 1, Names(m), rule);
  EXPECT_FALSE(look.ledModeCombinationCleared);
  EXPECT_FALSE(look.on[1]);
  // Key 2 keeps the LED Mode code 0x0E000000 and the back buttons keep 0x02, while CPI Loop takes
  // the long-press mask 0x08.
  EXPECT_EQ(Key(2), 0x0E000000u);
  EXPECT_EQ(At(1, 2), 0x01080002u);
  EXPECT_EQ(At(1, 5), 0x09000008u);
}

TEST_F(Combinations, LedModeCombinationOnAndOff) {
  struct Case {
    const char* what;
    int entry;
    int methodBefore, methodAfter;
    std::uint32_t key2Before, key2, back;
    bool methodPicturesOff;
  } cases[] = {
      {"on", 1, 0, 0, 0, 0x0E000000, 0x01080002, false},
      {"on clears a two-button method", 1, 5, 0, 0x07D1F018, 0x0E000000, 0x01080002, true},
      {"on keeps a long-press method", 1, 2, 2, 0, 0x0E000000, 0x01080002, false},
      {"off", 0, 0, 0, 0x0E000000, 0, 0x01080000, false},
      {"off leaves key 2 to the back + right method", 0, 5, 5, 0x07D1F018, 0x07D1F018, 0x01080002, false},
      {"off leaves key 2 to the forward + right method", 0, 6, 6, 0x07D1F018, 0x07D1F018, 0x01080000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m = ButtonsOfEveryKind();
    // Key 2 starts from the case's value, standing for what an earlier method or combination left
    // there.
    StoreComboKeyCode(m, 2, Code(c.key2Before));
    int method = c.methodBefore;
    // method is passed by reference: turning the combination on resets a two-button method (5) to
    // 0 but keeps a long-press one (2).
    const ToggleLook look = ApplyLedModeCombination(m, c.entry, method, Names(m), rule);
    EXPECT_EQ(method, c.methodAfter);
    EXPECT_EQ(Key(2), c.key2);
    // Back buttons end in 0x02 while the combination is on. They keep it after it is turned off
    // only when method 5 (back + right) holds key 2; method 6 leaves them at 0x00.
    EXPECT_EQ(At(1, 2), c.back);
    EXPECT_EQ(At(2, 2), c.back);
    EXPECT_EQ(At(1, 3), 0x01100040u) << "only back buttons change";
    EXPECT_EQ(Key(4), 0x12345678u);
    EXPECT_EQ(look.on[1], c.entry == 1);
    // Method toggles get a picture, always off, only when a method was cleared; otherwise their
    // entries stay empty.
    for (int t = 2; t <= 7; ++t)
      EXPECT_EQ(look.on[static_cast<std::size_t>(t)], c.methodPicturesOff ? std::optional<bool>(false) : std::nullopt);
  }
}

TEST_F(Combinations, GunKeySwitchMasksTheGameProfilesGunKeys) {
  struct Case {
    bool on;
    int method;
    std::uint8_t mask;
  } cases[] = {{true, 1, 0x08}, {true, 4, 0x08}, {true, 5, 0x02}, {true, 6, 0x02},
               {true, 0, 0x00}, {false, 2, 0x00}, {false, 5, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.on ? "on " : "off ") + std::to_string(c.method));
    m = ButtonsOfEveryKind();
    // Only profile 2's names are passed, so only that profile's gun keys are masked.
    ApplyGunKeySwitch(m, c.on, c.method, Names(m).profile2, rule);
    EXPECT_EQ(At(2, 3), 0x0B060300u | c.mask);
    EXPECT_EQ(At(2, 5), 0x0B000100u | c.mask);
    EXPECT_EQ(At(1, 9), 0x0B150240u) << "the office profile is left alone";
    EXPECT_EQ(At(2, 2), 0x01080040u);
  }
}

TEST_F(Combinations, ToggleActsOnlyWithItsButtonInTheShownProfile) {
  const BothProfileNames names = Names(m);
  // A profile with only a left key has none of the buttons any toggle needs.
  ProfileNames bare{};
  bare[0] = "Left Key";
  for (int toggle = 1; toggle <= 7; ++toggle) {
    EXPECT_TRUE(ToggleHasRequiredButton(toggle, names.profile1, 1, rule)) << toggle;
    EXPECT_FALSE(ToggleHasRequiredButton(toggle, bare, 1, rule)) << toggle;
  }
  // Per the cases, toggle 1 needs Backward, 2 Middle Key, 3 CPI Loop, 4 CPI +, 5 CPI -, 6 Backward
  // and 7 Forward. Toggle 8 needs a gun key shown in profile 2. Toggles 0 and 9 never act.
  struct Case {
    int toggle;
    const char* name;  // the one button the profile has
    int shownProfile;
    bool acts;
  } cases[] = {
      {1, "Backward", 1, true},   {1, "Forward", 1, false},   {2, "Middle Key", 2, true},
      {3, "CPI Loop", 1, true},   {3, "CPI +", 1, false},     {4, "CPI +", 1, true},
      {5, "CPI -", 1, true},      {6, "Backward", 2, true},   {7, "Forward", 1, true},
      {7, "Backward", 1, false},  {8, "UZI Fire", 2, true},   {8, "Fire Macro3", 2, true},
      {8, "UZI Fire", 1, false},  {8, "Fire Key1", 2, false}, {0, "Backward", 1, false},
      {9, "Backward", 1, false},
  };
  for (const Case& c : cases) {
    ProfileNames shown{};
    // The one named button sits at index 5, whatever its function, so the check is by name
    // anywhere in the profile.
    shown[5] = c.name;
    EXPECT_EQ(ToggleHasRequiredButton(c.toggle, shown, c.shownProfile, rule), c.acts)
        << c.toggle << " " << c.name << " " << c.shownProfile;
  }
}

TEST(CombinationToggles, EachToggleSwitchesItsChoice) {
  // Toggle 1 flips the LED combination. Toggles 2 to 7 select method toggle-1, or 0 when it is
  // already chosen. Toggle 8 flips the gun switch, and 9 changes nothing.
  struct Case {
    int toggle;
    CombinationChoices before, after;
  } cases[] = {
      {1, {0, 3, true}, {1, 3, true}},  {1, {1, 0, false}, {0, 0, false}},
      {2, {0, 0, false}, {0, 1, false}}, {2, {0, 1, false}, {0, 0, false}},
      {4, {1, 1, true}, {1, 3, true}},  {7, {0, 6, false}, {0, 0, false}},
      {7, {0, 5, false}, {0, 6, false}}, {8, {0, 2, false}, {0, 2, true}},
      {8, {0, 2, true}, {0, 2, false}},  {9, {1, 2, true}, {1, 2, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(ToggledChoices(c.toggle, c.before), c.after) << c.toggle;
}

TEST_F(Combinations, ChoicesReadBackFromTheImage) {
  // With an empty key-2 name and only stale 0x40 masks on the buttons, nothing reads as chosen.
  EXPECT_EQ(ReadCombinationChoices(m, Names(m), "", rule), CombinationChoices{});
  for (int led = 0; led <= 1; ++led) {
    for (int method = 0; method < kModeSwitchMethods; ++method) {
      for (const bool gun : {false, true}) {
        SCOPED_TRACE(std::to_string(led) + " " + std::to_string(method) + " " + (gun ? "gun" : ""));
        m = ButtonsOfEveryKind();
        int ledMethod = 0;
        ApplyLedModeCombination(m, led, ledMethod, Names(m), rule);
        const ToggleLook look = ApplyModeSwitchMethod(m, method, gun, 0x18, led, Names(m), rule);
        // The gun switch is expected off under method 0, since that method leaves the gun keys
        // unmasked.
        const CombinationChoices expected{look.ledModeCombinationCleared ? 0 : led, method, gun && method != 0};
        CodeNameContext naming = Naming();
        // ReadCombinationChoices takes key 2's caption, not its code, to tell whether the LED
        // combination is on.
        const std::string key2 = FunctionCodeName(ComboKeyCode(m, 2), naming);
        const CombinationChoices read = ReadCombinationChoices(m, Names(m), key2, rule);
        EXPECT_EQ(read.ledModeCombination, expected.ledModeCombination);
        EXPECT_EQ(read.modeSwitchMethod, expected.modeSwitchMethod);
        EXPECT_EQ(read.gunKeySwitch, expected.gunKeySwitch);
        // Pictures rebuilt from the read choices light exactly the chosen method's toggle.
        const ToggleLook shown = LookOfChoices(read);
        for (int t = 2; t <= 7; ++t) EXPECT_EQ(shown.on[static_cast<std::size_t>(t)], t == method + 1);
      }
    }
  }
  // Back buttons with mask 02 but key 2 not LED Mode: no LED combination.
  m = ButtonsOfEveryKind();
  StoreButtonCode(m, 1, 2, Code(0x01080002));
  EXPECT_EQ(ReadCombinationChoices(m, Names(m), "Key Off", rule).ledModeCombination, 0);
  EXPECT_EQ(ReadCombinationChoices(m, Names(m), "LED Mode", rule).ledModeCombination, 1);
}

TEST(CurrentProfile, WritesOfTheFiveUserBytes) {
  using W = std::array<ByteWrite, 5>;
  // By the cases, byte 164 holds the colour in the high nibble and the profile in the low one
  // (profile 1, colour 9 gives 0x91). Only profile 1 gets 15 at 168 and the passed offset 0x18 at
  // 170.
  struct Case {
    int profile, colour;
    bool be, gd;
    int effect;
    W writes;
  } cases[] = {
      {0, 0, false, false, 1, W{{{164, 0x00}, {167, 0}, {168, 0}, {169, 0}, {170, 0}}}},
      {0, 3, true, true, 1, W{{{164, 0x30}, {167, 1}, {168, 0}, {169, 0}, {170, 0}}}},
      {1, 10, false, true, 1, W{{{164, 0xF1}, {167, 0}, {168, 15}, {169, 0}, {170, 0x18}}}},
      {1, 9, true, false, 1, W{{{164, 0x91}, {167, 1}, {168, 15}, {169, 0}, {170, 0x18}}}},
      {1, 1, true, true, 1, W{{{164, 0x11}, {167, 5}, {168, 15}, {169, 0}, {170, 0x18}}}},
      {2, 0, true, true, 0, W{{{164, 0x02}, {167, 0}, {168, 0}, {169, 0}, {170, 0}}}},
      {2, 2, true, false, 1, W{{{164, 0x22}, {167, 1}, {168, 0}, {169, 0}, {170, 0}}}},
  };
  for (const Case& c : cases) {
    // Always five writes in a fixed offset order, compared position by position.
    const W got = CurrentProfileWrites(c.profile, c.colour, c.be, c.gd, c.effect, 0x18);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].offset, c.writes[i].offset);
      EXPECT_EQ(got[i].value, c.writes[i].value) << "profile " << c.profile << " colour " << c.colour
                                                 << " offset " << int(c.writes[i].offset);
    }
  }
}

// The writes on the simulated mouse: which sections go and in what order.
class CombinationWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.session.ReFindDev());
    s.trace.Clear();
  }
  Mirror& mirror() { return s.session.State().ImageMirror; }
  // Command words of the trace in order, one per command report: "05", "07", "06".
  std::string Commands() const {
    std::string out;
    for (const TraceEntry& e : s.trace.Entries())
      if (e.kind == 'S' && e.bytes[0] == 0x40) out += e.bytes[1] == 0x05 ? "c" : e.bytes[1] == 0x07 ? "B" : "R";
    return out;
  }
  SimStack s;
};

TEST_F(CombinationWrites, VendorSectionThenProfilesThenTheReselect) {
  // Each write first sends 55 command reports of word 05 for the vendor section.
  const std::string vendor(55, 'c');
  // Then the profile part: a 07 block, another command, and two 05 reports.
  const std::string profiles = "BRcc";
  struct Case {
    const char* what;
    std::function<bool(DeviceLink&, Mirror&, bool)> write;
    std::string commands;
  } cases[] = {
      {"method, I2C", [](DeviceLink& l, Mirror& m, bool r) { return WriteModeSwitchMethod(l, m, DeviceType::kI2C, r); },
       vendor + profiles},
      {"method, QL840", [](DeviceLink& l, Mirror& m, bool r) { return WriteModeSwitchMethod(l, m, DeviceType::kQL840, r); },
       vendor + profiles},
      {"method, Flash", [](DeviceLink& l, Mirror& m, bool r) { return WriteModeSwitchMethod(l, m, DeviceType::kFlash, r); },
       vendor + "Rcc"},
      {"LED combination",
       [](DeviceLink& l, Mirror& m, bool r) {
         // Turns the LED combination on from method 0. Empty names find no buttons, yet both
         // sections are still written.
         int method = 0;
         return SetLedModeCombination(l, m, 1, method, BothProfileNames{}, RuleNames{}, r).sent;
       },
       vendor + profiles},
      {"gun-key switch", [](DeviceLink& l, Mirror& m, bool r) { return WriteGunKeySwitch(l, m, r); },
       vendor + profiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.trace.Clear();
    // Flips byte 163 so the write must recompute it; afterwards the mouse must hold the mirror's
    // value.
    mirror()[163] ^= 0xFF;  // a stale checksum
    // Key 2 sits at 127 + 4*(2-1) = 131, so the mouse's byte 131 must read 0x0E afterwards.
    StoreComboKeyCode(mirror(), 2, Code(0x0E000000));
    // With true (refreshing) the call reports success but sends nothing.
    EXPECT_TRUE(c.write(s.link, mirror(), true));
    EXPECT_EQ(Commands(), "") << "nothing while refreshing";
    ASSERT_TRUE(c.write(s.link, mirror(), false));
    EXPECT_EQ(Commands(), c.commands);
    const Image mouse = s.sim.Image();
    EXPECT_EQ(mouse[131], 0x0E);
    EXPECT_EQ(mouse[163], mirror()[163]);
  }
}

TEST_F(CombinationWrites, TogglesChangeTheMouse) {
  const auto names = [&] {
    CodeNameContext naming = Naming();
    return NamesOfBothProfiles(mirror(), naming);
  };
  const RuleNames rule = RuleNames::From(English());
  CombinationChoices choices;
  // Factory image 1: the office profile has no CPI + and no gun key.
  for (const int toggle : {4, 8}) {
    // Toggles 4 and 8 need CPI + and a gun key, which profile 1 lacks. Each click returns nothing,
    // and the choices and trace stay untouched.
    EXPECT_FALSE(ClickCombinationToggle(s.link, mirror(), toggle, choices, names(), 1, rule, 0x18,
                                        DeviceType::kI2C, false));
  }
  EXPECT_EQ(choices, CombinationChoices{});
  EXPECT_TRUE(s.trace.Entries().empty());

  auto click = ClickCombinationToggle(s.link, mirror(), 3, choices, names(), 1, rule, 0x18, DeviceType::kI2C, false);
  ASSERT_TRUE(click);
  EXPECT_TRUE(click->sent);
  EXPECT_EQ(choices.modeSwitchMethod, 2);
  EXPECT_EQ(click->look.on[3], true);
  // Toggle 3 chose method 2, so key 4, at 127 + 4*3 = 139, now holds 07 D1 F0 18.
  Image mouse = s.sim.Image();
  EXPECT_EQ((std::vector<std::uint8_t>(mouse.begin() + 139, mouse.begin() + 143)),
            (std::vector<std::uint8_t>{0x07, 0xD1, 0xF0, 0x18}));
  EXPECT_EQ(mouse[image::Profile1ButtonOffset(8) + 3], 0x08) << "the CPI Loop key holds the long press";

  // Switched off again: every method toggle shows off, and the mouse's key 4 is cleared.
  click = ClickCombinationToggle(s.link, mirror(), 3, choices, names(), 1, rule, 0x18, DeviceType::kI2C, false);
  ASSERT_TRUE(click);
  EXPECT_EQ(choices.modeSwitchMethod, 0);
  for (int t = 2; t <= 7; ++t) EXPECT_EQ(click->look.on[static_cast<std::size_t>(t)], false) << t;
  mouse = s.sim.Image();
  EXPECT_EQ(mouse[139], 0x00);
  EXPECT_EQ(mouse[image::Profile1ButtonOffset(8) + 3], 0x00);

  // Toggle 1 turns the LED combination on: byte 131 becomes 0x0E and profile 1's button 2 gets
  // mask 02.
  click = ClickCombinationToggle(s.link, mirror(), 1, choices, names(), 1, rule, 0x18, DeviceType::kI2C, false);
  ASSERT_TRUE(click);
  EXPECT_EQ(choices.ledModeCombination, 1);
  mouse = s.sim.Image();
  EXPECT_EQ(mouse[131], 0x0E);
  EXPECT_EQ(mouse[image::Profile1ButtonOffset(2) + 3], 0x02);

  // The back + right mode switch takes key 2 from the LED-mode combination.
  click = ClickCombinationToggle(s.link, mirror(), 6, choices, names(), 2, rule, 0x18, DeviceType::kI2C, false);
  ASSERT_TRUE(click);
  // {0, 5, false}: LED combination dropped, method 5 (toggle 6 minus 1), gun switch off.
  EXPECT_EQ(choices, (CombinationChoices{0, 5, false}));
  EXPECT_EQ(click->look.on[1], false);
  // 0x07 is the first byte of the mode-switch code that replaced LED Mode's 0x0E in key 2.
  EXPECT_EQ(s.sim.Image()[131], 0x07);

  // While the screens are filled the choice changes, nothing is sent.
  s.trace.Clear();
  // With the last argument true, the second click on toggle 6 turns method 5 off in the choices
  // only.
  click = ClickCombinationToggle(s.link, mirror(), 6, choices, names(), 2, rule, 0x18, DeviceType::kI2C, true);
  ASSERT_TRUE(click);
  EXPECT_EQ(choices.modeSwitchMethod, 0);
  EXPECT_TRUE(s.trace.Entries().empty());
}

}  // namespace
}  // namespace orvane
