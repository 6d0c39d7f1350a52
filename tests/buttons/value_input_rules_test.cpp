#include "buttons/value_input_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

struct NumberCase {
  const char* name;
  NumberRule rule;
  std::string input;
  std::string typed;     // what the field shows while the user types
  std::string finished;  // what it shows once confirmed
};

TEST(ValueInputRules, NumbersWhileTypingAndWhenFinished) {
  const NumberRule movement = MovementRule(true);
  const NumberRule count = CountRule(true);
  const std::vector<NumberCase> cases = {
      {"delay 0 waits, then becomes 1", kDelayRule, "0", "0", "1"},
      {"delay empty becomes 1", kDelayRule, "", "", "1"},
      {"delay 70000 is 65535 at once", kDelayRule, "70000", "65535", "65535"},
      {"delay far too long a number", kDelayRule, "99999999999999999999999", "65535", "65535"},
      {"delay keeps its limit", kDelayRule, "65535", "65535", "65535"},
      {"delay digits only", kDelayRule, "1a2-3 ", "123", "123"},
      {"delay leading zeros go", kDelayRule, "0050", "50", "50"},
      {"delay has no minus", kDelayRule, "-5", "5", "5"},
      {"count 200 is 127", count, "200", "127", "127"},
      {"count 0 becomes 1", count, "0", "0", "1"},
      {"count empty becomes 1", count, "", "", "1"},
      {"axis 128 is 127", movement, "128", "127", "127"},
      {"axis -129 is -128", movement, "-129", "-128", "-128"},
      {"axis limits hold", movement, "-128", "-128", "-128"},
      {"axis lone minus while typing", movement, "-", "-", "0"},
      {"axis empty becomes 0", movement, "", "", "0"},
      {"axis minus only in front", movement, "1-2", "12", "12"},
      {"axis minus zero", movement, "-0", "-0", "0"},
      {"axis minus then zero then digit", movement, "-05", "-5", "-5"},
      {"axis 0 stays 0", movement, "0", "0", "0"},
      {"not a movement row: no limits", MovementRule(false), "-300", "-300", "-300"},
      {"not a movement row: empty stays empty", MovementRule(false), "-", "-", ""},
      {"not a count row: no limits", CountRule(false), "0200", "200", "200"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(TypedNumber(c.input, c.rule), c.typed) << c.name;
    EXPECT_EQ(FinishedNumber(c.input, c.rule), c.finished) << c.name;
  }
}

TEST(ValueInputRules, MacroNameIsCutAtEightUnits) {
  struct Case {
    std::string input;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"Short", "Short"},
      {"ExactlyE", "ExactlyE"},
      {"LongerThanEight", "LongerTh"},
      {"Макрос для игры", "Макрос д"},  // two bytes a character, one unit each
      {"ab\xF0\x9F\x8E\xAE" "cdefgh", "ab\xF0\x9F\x8E\xAE" "cdef"},  // a pair counts twice
      {"abcdefg\xF0\x9F\x8E\xAE", "abcdefg"},  // a pair that does not fit is left out whole
  };
  for (const Case& c : cases) EXPECT_EQ(CutMacroName(c.input), c.name) << c.input;
}

TEST(ValueInputRules, OneKeyRowOfPressAndRelease) {
  struct Case {
    int virtualKey;
    KeyRowKind kind;
    std::string keyName;
    std::string rowText;
  };
  const std::vector<Case> cases = {
      {0x41, KeyRowKind::kPress, "A", "A CODE:8204"},
      {0x41, KeyRowKind::kRelease, "A", "A CODE:0204"},
      {0x0D, KeyRowKind::kPress, "Enter", "Enter CODE:8228"},
      {0x61, KeyRowKind::kRelease, "1 (numeric pad)", "1 (numeric pad) CODE:0259"},
      {0xB3, KeyRowKind::kPress, "Media_Play_Pause", "Media_Play_Pause CODE:82C3"},
  };
  for (const Case& c : cases) {
    const auto row = OneKeyRow(c.virtualKey, c.kind);
    ASSERT_TRUE(row) << c.rowText;
    EXPECT_EQ(row->keyName, c.keyName);
    EXPECT_EQ(row->rowText, c.rowText);
  }
  // Modifiers have rows of their own; unknown keys and keys that send nothing have none.
  for (const int key : {0x10, 0x11, 0x12, 0x5B, 0x5C, 0xA3, 0x07, 0xDF, 0xFF})
    EXPECT_FALSE(OneKeyRow(key, KeyRowKind::kPress)) << key;
}

}  // namespace
}  // namespace orvane
