/*
 * Converts between the text of a hex or decimal number field and its value. DigitOf is the one
 * character test: FilteredFieldText keeps what it accepts, FieldValue and FieldValueOfDigits
 * refuse anything else, and FieldText writes a value back as digits.
 */
#include "pointer/number_fields.h"

namespace orvane {

namespace {

// The digit `c` stands for in `base`, or -1.
int DigitOf(char c, FieldBase base) {
  int digit = -1;
  if (c >= '0' && c <= '9') digit = c - '0';
  else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  // Letters pass the range tests in both bases, so this comparison is what drops them for decimal:
  // 'a' gives 10, which is not below 10, so -1.
  return digit < static_cast<int>(base) ? digit : -1;
}

}  // namespace

std::string FilteredFieldText(std::string_view typed, FieldBase base) {
  std::string out;
  for (const char c : typed)
    if (DigitOf(c, base) >= 0) out += c;
  return out;
}

std::optional<std::uint32_t> FieldValue(std::string_view text, FieldBase base) {
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = DigitOf(c, base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Clamping after every digit keeps value at most 0xFFFFFFFF before the next multiply, so value
    // * 16 + 15 stays well inside 64 bits and never wraps.
    if (value > kFieldValueCeiling) value = kFieldValueCeiling;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> FieldValueOfDigits(std::string_view text, FieldBase base, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  return FieldValue(text, base);
}

std::string FieldText(long long value, FieldBase base) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Zero and negative values never enter the loop, so they give an empty string.
  for (auto v = static_cast<unsigned long long>(value > 0 ? value : 0); v > 0; v /= static_cast<unsigned>(base))
    out.insert(out.begin(), kDigits[v % static_cast<unsigned>(base)]);
  return out;
}

}  // namespace orvane
