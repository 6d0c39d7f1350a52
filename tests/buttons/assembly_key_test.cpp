/*
 * Drives AssemblyKey through scripted sequences of key presses, modifier ticks and clears. It
 * checks the shown field, the caption and code that Confirm returns, and the state Clear leaves.
 * Each case starts from a fresh AssemblyKey, and Apply plays its steps in order.
 */
#include "buttons/assembly_key.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace orvane {
namespace {

// Virtual-key numbers for A, B and C. By the expected codes below, they appear as 04, 05 and 06.
constexpr int kVkA = 0x41, kVkB = 0x42, kVkC = 0x43;

// One thing the user does in the dialog.
struct Press {
  int virtualKey;
  // True when a modifier is held down with the key; per the cases, such a press adds nothing.
  bool modifierHeld = false;
};
struct Tick {
  ComboModifier modifier;
  // False unticks the modifier instead.
  bool ticked = true;
};
struct ClearAll {};
using Step = std::variant<Press, Tick, ClearAll>;

struct Sequence {
  const char* name;
  std::vector<Step> steps;
  std::string field;
  std::string code;  // what Confirm hands back
};

// Dispatches on the variant's alternative. A step that is neither a Press nor a Tick is ClearAll,
// and it clears the key.
void Apply(AssemblyKey& key, const Step& step) {
  if (const auto* p = std::get_if<Press>(&step)) key.KeyDown(p->virtualKey, p->modifierHeld);
  else if (const auto* t = std::get_if<Tick>(&step)) key.SetModifier(t->modifier, t->ticked);
  else key.Clear();
}

// By the cases, the code starts with 02 once anything is chosen, and 00 otherwise. Next come the
// modifier bits (Ctrl 01, Shift 02, Alt 04, Win 08), then up to two key bytes. Ctrl+Shift+Win
// gives 01|02|08 = 0B.
TEST(AssemblyKey, SequencesGiveTheFieldAndTheCode) {
  const std::vector<Sequence> cases = {
      {"ctrl, A, B", {Tick{ComboModifier::kCtrl}, Press{kVkA}, Press{kVkB}}, "Ctrl+A+B", "02010405"},
      {"third key starts over", {Tick{ComboModifier::kCtrl}, Press{kVkA}, Press{kVkB}, Press{kVkC}},
       "Ctrl+C", "02010600"},
      {"keys before the tick", {Press{kVkA}, Tick{ComboModifier::kAlt}}, "Alt+A", "02040400"},
      {"modifiers in their fixed order",
       {Tick{ComboModifier::kWin}, Tick{ComboModifier::kShift}, Tick{ComboModifier::kCtrl}, Press{0x70}},
       "Ctrl+Shift+Win+F1", "020B3A00"},
      {"shift, ctrl, alt and windows keys add nothing",
       {Press{0x10}, Press{0x11}, Press{0x12}, Press{0x5B}, Press{0x5C}, Press{0xA1}}, "", "00000000"},
      {"a key with a modifier held adds nothing", {Press{kVkA}, Press{kVkB, true}}, "A", "02000400"},
      {"an ignored key does not start over",
       {Press{kVkA}, Press{kVkB}, Press{0x10}, Press{kVkC, true}}, "A+B", "02000405"},
      {"a key that sends nothing adds nothing", {Press{0xDF}, Press{0xB6}, Press{0xFF}, Press{0x07}}, "",
       "00000000"},
      {"clearing ctrl on Ctrl+A leaves A",
       {Tick{ComboModifier::kCtrl}, Press{kVkA}, Tick{ComboModifier::kCtrl, false}}, "A", "02000400"},
      {"clearing ctrl on Ctrl leaves nothing", {Tick{ComboModifier::kCtrl}, Tick{ComboModifier::kCtrl, false}},
       "", "00000000"},
      {"clearing the middle modifier",
       {Tick{ComboModifier::kCtrl}, Tick{ComboModifier::kShift}, Tick{ComboModifier::kAlt}, Press{kVkA},
        Tick{ComboModifier::kShift, false}},
       "Ctrl+Alt+A", "02050400"},
      {"a modifier alone", {Tick{ComboModifier::kShift}}, "Shift", "02020000"},
      {"nothing typed", {}, "", "00000000"},
      {"clear empties everything", {Tick{ComboModifier::kCtrl}, Press{kVkA}, Press{kVkB}, ClearAll{}}, "",
       "00000000"},
      {"keys after clear start from the first",
       {Press{kVkA}, Press{kVkB}, ClearAll{}, Press{kVkC}, Press{kVkA}}, "C+A", "02000604"},
  };
  // A fresh key for each case keeps one sequence's state out of the next.
  for (const Sequence& c : cases) {
    AssemblyKey key;
    for (const Step& step : c.steps) Apply(key, step);
    const AssemblyKeyResult result = key.Confirm();
    EXPECT_EQ(key.Field(), c.field) << c.name;
    EXPECT_EQ(result.caption, c.field) << c.name;
    EXPECT_EQ(result.code, c.code) << c.name;
    // Confirm reports confirmed even for an empty field, as the "nothing typed" case shows.
    EXPECT_TRUE(result.confirmed) << c.name;
  }
}

TEST(AssemblyKey, ClearUnticksEveryModifierAndForgetsTheKeys) {
  AssemblyKey key;
  // Ticks every modifier by casting each index below kComboModifierCount to the enum.
  for (int m = 0; m < kComboModifierCount; ++m) key.SetModifier(static_cast<ComboModifier>(m), true);
  key.KeyDown(kVkA, false);
  // 0x0F is all four modifier bits, 01|02|04|08, and the pressed key does not alter the mask.
  ASSERT_EQ(key.Mask(), 0x0F);
  key.Clear();
  for (int m = 0; m < kComboModifierCount; ++m) EXPECT_FALSE(key.Ticked(static_cast<ComboModifier>(m)));
  EXPECT_EQ(key.KeyCount(), 0);
  // Ticking again shows the modifier alone: the old key is gone.
  key.SetModifier(ComboModifier::kAlt, true);
  EXPECT_EQ(key.Field(), "Alt");
}

}  // namespace
}  // namespace orvane
