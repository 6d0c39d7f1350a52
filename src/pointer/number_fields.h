#pragma once
// The engineer page's number fields: a hex field and a decimal field. While filtering they take
// only their digits; their value is the text read in their base, 0 when the field is empty; a
// value is shown without leading zeros, and 0 as an empty field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

enum class FieldBase { kHex = 16, kDecimal = 10 };

// A value never grows past this, however many digits a field holds: it stops there instead
// of wrapping round to a small number.
inline constexpr std::uint32_t kFieldValueCeiling = 0xFFFFFFFF;

// The characters of `typed` the field accepts, in order: hex digits in either case, or the
// decimal digits. Pasted text loses every other character.
std::string FilteredFieldText(std::string_view typed, FieldBase base);

// The field's value: its text read in its base, 0 when empty, kFieldValueCeiling at most.
// Nothing when the text holds a character the field does not accept.
std::optional<std::uint32_t> FieldValue(std::string_view text, FieldBase base);

// A value of 1..`maxDigits` digits and nothing else (an exact argument, or a field of a fixed
// width); nothing for an empty text, more digits or any other character.
std::optional<std::uint32_t> FieldValueOfDigits(std::string_view text, FieldBase base, std::size_t maxDigits);

// The text a field shows for a value: empty for 0 or less, otherwise the digits without
// leading zeros, hex digits in upper case ("F" for 15, "1FF" for 511).
std::string FieldText(long long value, FieldBase base);

}  // namespace orvane
