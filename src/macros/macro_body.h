#pragma once
// A macro's body: the byte program the mouse plays when a button bound to the macro is
// pressed. Each event is an opcode byte and up to two operand bytes; the byte 0x00 ends the
// program. A body is at most 256 bytes, its end included.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvane {

inline constexpr std::size_t kMacroBodySize = 256;
using MacroBody = std::array<std::uint8_t, kMacroBodySize>;

namespace opcode {
inline constexpr std::uint8_t kEnd = 0x00;
inline constexpr std::uint8_t kModifierPress = 0x81;  // operand: one modifier bit
inline constexpr std::uint8_t kModifierRelease = 0x01;
inline constexpr std::uint8_t kKeyPress = 0x82;  // operand: keyboard usage
inline constexpr std::uint8_t kKeyRelease = 0x02;
inline constexpr std::uint8_t kMove = 0x04;         // operands: x, y as signed bytes
inline constexpr std::uint8_t kDelay = 0xFE;        // operands: milliseconds, high byte first
inline constexpr std::uint8_t kRepeatStart = 0xFD;  // operand: repeat control
inline constexpr std::uint8_t kRepeatEnd = 0xFC;
// A press is its release with bit 7 set. Mouse buttons are 0x20 plus one button bit.
inline constexpr std::uint8_t kPressBit = 0x80;
inline constexpr std::uint8_t kMouseButton = 0x20;
}  // namespace opcode

enum class MacroEventKind : std::uint8_t {
  kEnd,
  kModifier,
  kKey,
  kMouseButton,
  kMove,
  kDelay,
  kRepeatStart,
  kRepeatEnd,
};

struct MacroOpcode {
  std::uint8_t byte;
  std::uint8_t size;  // opcode and operands
  MacroEventKind kind;
};

// The opcode that `byte` is; null for a byte that is none.
const MacroOpcode* FindMacroOpcode(std::uint8_t byte);

// The mouse buttons a macro presses and releases: the button bit and the name its rows carry.
struct MacroMouseButton {
  std::uint8_t bit;
  const char* rowName;  // "LeftKey", "RightKey", "MiddleKey", "Forward", "Backward"
};
std::span<const MacroMouseButton> MacroMouseButtons();
constexpr std::uint8_t MouseButtonOpcode(std::uint8_t bit, bool press) {
  return static_cast<std::uint8_t>(opcode::kMouseButton | bit | (press ? opcode::kPressBit : 0));
}

// How far a body runs. The scan steps over whole events from offset 0 and never reads past
// the end of `body` nor past 256 bytes. It stops at the end byte (terminated: length is its
// offset + 1), or at a byte that is no opcode, or where an event would cross the limit, or at
// the limit (not terminated: length is the offset where it stopped + 1, held to the limit, so
// the whole events before that point still decode).
struct BodyScan {
  std::size_t length = 0;
  bool terminated = false;
};
BodyScan ScanMacroBody(std::span<const std::uint8_t> body);

// Upper-case hex digits, two per byte ("8204020400").
std::string MacroHexText(std::span<const std::uint8_t> bytes);

}  // namespace orvane
