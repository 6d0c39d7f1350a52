#pragma once
// A macro's name: up to 8 UTF-16 code units in 16 bytes, each unit high byte first, padded
// with zero bytes. The same 16 bytes head a macro in the PC library and in the mouse.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::size_t kMacroNameSize = 16;
inline constexpr std::size_t kMacroNameUnits = kMacroNameSize / 2;
using MacroName = std::array<std::uint8_t, kMacroNameSize>;

// What the name dialog refuses in a name, in the order the rules are checked.
enum class NameProblem {
  kNone,
  kEmpty,
  kBadText,       // not UTF-8, or a control character (the end of a name is a zero unit)
  kTooLong,       // more than 8 UTF-16 units: it would not fit the 16 bytes
  kMouseSkipsIt,  // the first unit holds a byte 0xFF (U+00FF, U+FF00..U+FFFF): the mouse's
                  // macro list ends at such a name, so the macro would vanish there
};

// The name dialog's rules for a name typed by the user (UTF-8).
NameProblem CheckMacroName(std::string_view name);
// A sentence for the user saying what is wrong with a name.
std::string NameProblemText(NameProblem problem);

// The 16 name bytes of a name that passes CheckMacroName; nothing otherwise.
std::optional<MacroName> MacroNameStrToUnicode(std::string_view name);
// The name the 16 bytes hold: the units up to the first zero unit, as UTF-8. An unpaired
// surrogate reads as U+FFFD.
std::string MacroNameText(std::span<const std::uint8_t, kMacroNameSize> bytes);

// A PC library slot holds a macro when name byte 0 or 1 is not zero.
constexpr bool LibraryNamePresent(std::span<const std::uint8_t, kMacroNameSize> bytes) {
  return bytes[0] != 0 || bytes[1] != 0;
}
// A record of the mouse's macro area is there when its name bytes 0 and 1 are not both zero
// and neither is 0xFF (an erased area reads 0xFF).
constexpr bool DeviceNamePresent(std::uint8_t byte0, std::uint8_t byte1) {
  return (byte0 != 0 || byte1 != 0) && byte0 != 0xFF && byte1 != 0xFF;
}

}  // namespace orvane
