#include "buttons/value_input_rules.h"

#include <algorithm>
#include <cstdint>

#include "buttons/assembly_key.h"
#include "buttons/key_table.h"

namespace orvane {
namespace {

// The byte length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits, with "-" only in front; leading zeros dropped ("007" is "7", "0" stays).
std::string FilterNumber(std::string_view text, bool negativeAllowed) {
  std::string out;
  for (const char c : text) {
    if (IsDigit(c)) {
      const bool onlyZeroSoFar = out == "0" || out == "-0";
      if (onlyZeroSoFar) out.pop_back();
      out += c;
    } else if (c == '-' && negativeAllowed && out.empty()) {
      out += c;
    }
  }
  return out;
}

// The value of filtered digits; far past any limit it stops growing.
long long ValueOf(std::string_view filtered) {
  const bool negative = !filtered.empty() && filtered.front() == '-';
  long long value = 0;
  for (const char c : filtered.substr(negative ? 1 : 0)) value = std::min(value * 10 + (c - '0'), 1LL << 40);
  return negative ? -value : value;
}

bool HasDigits(std::string_view filtered) { return std::ranges::any_of(filtered, IsDigit); }

}  // namespace

std::string CutMacroName(std::string_view utf8) {
  std::size_t end = 0;
  std::size_t units = 0;
  while (end < utf8.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[end]));
    const std::size_t needed = length == 4 ? 2 : 1;  // outside the basic plane: a surrogate pair
    if (units + needed > kMacroNameUnits || end + length > utf8.size()) break;
    units += needed;
    end += length;
  }
  return std::string(utf8.substr(0, end));
}

std::string TypedNumber(std::string_view text, const NumberRule& rule) {
  std::string filtered = FilterNumber(text, rule.negativeAllowed);
  if (!rule.limited || !HasDigits(filtered)) return filtered;
  const long long value = ValueOf(filtered);
  if (value > rule.maximum) return std::to_string(rule.maximum);
  if (value < 0 && value < rule.minimum) return std::to_string(rule.minimum);
  return filtered;
}

std::string FinishedNumber(std::string_view text, const NumberRule& rule) {
  const std::string typed = TypedNumber(text, rule);
  if (!HasDigits(typed)) return rule.limited ? std::to_string(rule.emptyValue) : std::string();
  if (!rule.limited) return typed;
  return std::to_string(std::clamp<long long>(ValueOf(typed), rule.minimum, rule.maximum));
}

std::optional<KeyRowText> OneKeyRow(int virtualKey, KeyRowKind kind) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (IsModifierVirtualKey(virtualKey)) return std::nullopt;
  const int index = VirtualKeyToKeyIndex(virtualKey);
  const std::uint8_t usage = KeyIndexToUsage(index);
  if (index == kKeyIndexNone || usage == 0) return std::nullopt;
  KeyRowText row;
  row.keyName = std::string(KeyIndexName(index));
  row.rowText = row.keyName + " CODE:" + (kind == KeyRowKind::kPress ? "82" : "02") + kHex[usage >> 4] +
                kHex[usage & 0x0F];
  return row;
}

}  // namespace orvane
