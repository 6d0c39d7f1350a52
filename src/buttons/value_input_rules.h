#pragma once
// What the macro screens' small input dialogs accept: a macro name, one key, a delay, an
// X/Y movement and a count. The screens call these while the user types and once more when
// the value is confirmed.

#include <optional>
#include <string>
#include <string_view>

#include "macros/macro_name.h"

namespace orvane {

// A name is stored as kMacroNameUnits (8) UTF-16 units: longer text is cut there, never
// inside a character.
std::string CutMacroName(std::string_view utf8);

// A number field. While typing only the characters are filtered (digits, and a leading "-"
// where negative numbers are allowed), leading zeros dropped and a value past the limits
// pulled back at once: more digits could only take it further out. A value that is
// empty, a lone "-" or too small but positive is left for the user to finish, and is set
// right when the field is finished (Confirm, or the field loses the focus).
struct NumberRule {
  bool negativeAllowed = false;
  bool limited = true;  // false: only the characters are filtered
  int minimum = 0;
  int maximum = 0;
  int emptyValue = 0;  // what an empty field becomes when finished
};

// A delay in milliseconds: 1..65535, empty becomes 1.
inline constexpr NumberRule kDelayRule{false, true, 1, 65535, 1};
// One axis of a movement row: -128..127, empty becomes 0.
constexpr NumberRule MovementRule(bool movementRow) { return {true, movementRow, -128, 127, 0}; }
// A count row: 1..127, empty becomes 1.
constexpr NumberRule CountRule(bool countRow) { return {false, countRow, 1, 127, 1}; }

std::string TypedNumber(std::string_view text, const NumberRule& rule);
std::string FinishedNumber(std::string_view text, const NumberRule& rule);

// The key dialog edits the key of a press or a release row of a macro.
enum class KeyRowKind { kPress, kRelease };

struct KeyRowText {
  std::string keyName;  // "A"
  std::string rowText;  // "A CODE:8204"
};

// The key's name and its row: name, " CODE:", "82" (press) or "02" (release) and the
// key's usage in two hex digits. Nothing for a key the table does not know, a key that
// sends nothing, or a modifier key (modifiers have rows of their own in a macro).
std::optional<KeyRowText> OneKeyRow(int virtualKey, KeyRowKind kind);

}  // namespace orvane
