/*
 * Converts macro names between the UTF-8 text the user types and the 16-byte field stored in the
 * library and the mouse, which holds big-endian UTF-16 code units. Check is the single validation
 * path: strict UTF-8 decoding, a control-character test, UTF-16 encoding, then the length and
 * first-unit rules, in the order of NameProblem. CheckMacroName and MacroNameStrToUnicode both go
 * through Check, so the dialog's verdict and the encoder always agree. MacroNameText reverses the
 * encoding: it stops at the first zero unit, pairs surrogates and replaces any unpaired one.
 */
#include "macros/macro_name.h"

#include <vector>

namespace orvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t c = 0, min = 0;
    // `min` is the smallest value a sequence of this length may carry, which rejects overlong
    // forms. For example, C0 80 decodes to 0, which is below 0x80.
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
      // A continuation byte (10xxxxxx) in lead position, or a lead byte of F8 or above, makes the
      // whole text invalid.
      return std::nullopt;
    }
    // Rejects a sequence cut off by the end of the text. For example, with E2 82 alone the size is
    // 2, i is 0 and extra is 2, so 2 >= 2 rejects it before any byte beyond the end is read.
    if (i + extra >= text.size() && extra > 0) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (cont & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out += c;
    i += extra + 1;
  }
  return out;
}

// A code point above the BMP becomes a surrogate pair. For example, U+1F600 gives v = 0xF600, so
// the pair is 0xD83D, 0xDE00.
std::vector<std::uint16_t> Utf16Units(std::u32string_view text) {
  std::vector<std::uint16_t> units;
  for (const char32_t c : text) {
    if (c < 0x10000) {
      units.push_back(static_cast<std::uint16_t>(c));
    } else {
      const char32_t v = c - 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  return units;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Only C0 controls and DEL count; C1 code points (U+0080..U+009F) pass.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

struct Checked {
  NameProblem problem = NameProblem::kNone;
  std::vector<std::uint16_t> units;
};

Checked Check(std::string_view name) {
  Checked result;
  if (name.empty()) return {NameProblem::kEmpty, {}};
  const auto text = DecodeUtf8(name);
  if (!text) return {NameProblem::kBadText, {}};
  for (const char32_t c : *text)
    if (IsControl(c)) return {NameProblem::kBadText, {}};
  result.units = Utf16Units(*text);
  // Counts UTF-16 units, not characters, so five code points above the BMP (ten units) are already
  // too long.
  if (result.units.size() > kMacroNameUnits) return {NameProblem::kTooLong, {}};
  const std::uint16_t first = result.units.front();
  // Tests both bytes of the first unit. This catches U+00FF, U+FF00..U+FFFF, and any unit whose
  // low byte is 0xFF, such as U+01FF.
  if ((first >> 8) == 0xFF || (first & 0xFF) == 0xFF) return {NameProblem::kMouseSkipsIt, {}};
  return result;
}

}  // namespace

NameProblem CheckMacroName(std::string_view name) { return Check(name).problem; }

std::string NameProblemText(NameProblem problem) {
  switch (problem) {
    case NameProblem::kNone: return {};
    case NameProblem::kEmpty: return "a macro name needs at least one character";
    case NameProblem::kBadText: return "a macro name is text without control characters";
    case NameProblem::kTooLong: return "a macro name has at most 8 characters";
    case NameProblem::kMouseSkipsIt:
      return "the mouse cannot keep a macro whose name begins with \xC3\xBF or a full-width form "
             "(U+FF00..U+FFFF)";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

std::optional<MacroName> MacroNameStrToUnicode(std::string_view name) {
  const Checked checked = Check(name);
  if (checked.problem != NameProblem::kNone) return std::nullopt;
  // Zero-initialised, so units after the name act as the zero padding. For example, "A" gives 00
  // 41 followed by 14 zero bytes.
  MacroName bytes{};
  for (std::size_t i = 0; i < checked.units.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(checked.units[i] >> 8);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(checked.units[i] & 0xFF);
  }
  return bytes;
}

std::string MacroNameText(std::span<const std::uint8_t, kMacroNameSize> bytes) {
  std::string out;
  for (std::size_t i = 0; i < kMacroNameUnits; ++i) {
    const auto unit = static_cast<char16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    // An 8-unit name has no zero unit and ends at the field's end.
    if (unit == 0) break;
    // A high surrogate in the last unit has no partner to read, so it falls through to U+FFFD.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < kMacroNameUnits) {
      const auto next = static_cast<char16_t>((bytes[2 * i + 2] << 8) | bytes[2 * i + 3]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{next} - 0xDC00));
        // Skips the low half that has just been consumed.
        ++i;
        continue;
      }
    }
    AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : char32_t{unit});
  }
  return out;
}

}  // namespace orvane
