#pragma once
// The event rows: the editable text form of a macro that the macro page's content list shows.
// Row 0 is the header, which keeps the delay mode; rows 1..n are the events in playing order:
//
//   "0 120"                   a delay of 120 ms
//   "1 A CODE:8204"           a press: key name, then the code's four hex digits
//   "2 A CODE:0204"           its release
//   "1 LeftKey CODE:00A1"     a mouse button: "00" and its one-byte opcode
//   "3 04F005"                a pointer movement, X = -16 and Y = 5 as two hex digits each
//
// Keyboard codes are 82/02 and the key's usage, modifier codes 81/01 and one modifier bit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// How recording puts delays between events; the body does not keep it, decoding infers it.
enum class DelayMode { kRecord, kDefault, kNone };
inline constexpr int kDefaultDelayMs = 50;
inline constexpr int kMaxDelayMs = 65535;
struct DelayChoice {
  DelayMode mode = DelayMode::kRecord;
  int defaultDelay = kDefaultDelayMs;  // milliseconds, 1..65535, used in kDefault mode
  friend bool operator==(const DelayChoice&, const DelayChoice&) = default;
};

// The row kinds; the digit each row starts with, and the index of its icon.
enum class RowKind { kDelay = 0, kPress = 1, kRelease = 2, kMove = 3 };

// Header row: "10" record-delay mode, "01" and the default delay ("0150"), "00" no delay.
std::string HeaderRow(const DelayChoice& choice);
std::string DelayRow(int milliseconds);
// A keyboard key as decoding names it (the name of its usage).
std::string KeyRow(bool press, std::uint8_t usage);
// A modifier bit (0x01 Ctrl, 0x02 Shift, 0x04 Alt, 0x08 left Windows, 0x80 right Windows)
// named as its key; other bits are named by their value.
std::string ModifierRow(bool press, std::uint8_t bits);
// A key as recording sees it: the Windows virtual key. Ctrl, Shift, Alt and the two Windows
// keys (17, 16, 18, 91, 92) become modifier rows; every other key a keyboard row named by the
// key table, with its usage (0 for a key the table lacks).
std::string RecordedKeyRow(bool press, int virtualKey);
// One of the ten fixed mouse-button rows for a button bit (0x01 left .. 0x10 backward);
// nothing for another bit.
std::optional<std::string> MouseButtonRow(bool press, std::uint8_t bit);
// X and Y are held to -128..127.
std::string MovementRow(int x, int y);

// The kind of an event row; nothing for a header or a text that is no event row.
std::optional<RowKind> MacroRowKind(std::string_view row);
// What the content list shows for an event row: "120 ms", the key name, or "X: -16  Y: 5".
std::string MacroRowDisplayText(std::string_view row);

}  // namespace orvane
