/*
 * Turns built-in language data into lookup tables: the UTF-16LE bytes become UTF-8, are split into
 * quoted entries, and each entry is added as one line to an IniFile read under the table's
 * section. LanguageSet holds three such tables and, when constructed, builds a reverse map from a
 * text to the highest "Str" id holding it. A caption shown in one language can thus be traced back
 * to its key and read again in another. A language number outside 1..3 falls back to an empty
 * table.
 */
#include "skin/language_table.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>

#include "skin/builtin_tables.h"

namespace orvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kLastFindableId = 800;

// Space and every control character count as blank; bytes of 0x80 and above, such as UTF-8
// continuation bytes, never do.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Picks one to four bytes by range: U+00E9 gives C3 A9 (0xC0|3, then 0x80|0x29).
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The id of a key that the reverse lookup reaches: "Str" (any letter case) and 0..800
// written without leading zeros.
std::optional<int> FindableId(std::string_view key) {
  // "Str" plus one to three digits gives a length of 4 to 6.
  if (key.size() < 4 || key.size() > 6) return std::nullopt;
  for (std::size_t i = 0; i < 3; ++i) {
    // OR-ing 0x20 lowercases ASCII letters, so "STR", "Str" and "str" all pass.
    if ((key[i] | 0x20) != "str"[i]) return std::nullopt;
  }
  const std::string_view digits = key.substr(3);
  // "Str0" passes but "Str05" fails, so the padded form LanguageKey writes ("Str005") is never
  // findable.
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  int id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  // At most three digits, so id stays below 1000 and cannot overflow.
  if (id > kLastFindableId) return std::nullopt;
  return id;
}

}  // namespace

std::string Utf16LeToUtf8(std::span<const std::uint8_t> bytes) {
  const std::size_t unitCount = bytes.size() / 2;
  auto unitAt = [&](std::size_t i) -> char32_t {
    // Low byte first: the bytes 41 00 give U+0041.
    return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  };

  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  // A byte-order mark is skipped only as the very first unit.
  if (unitCount > 0 && unitAt(0) == 0xFEFF) i = 1;
  while (i < unitCount) {
    const char32_t unit = unitAt(i++);
    if (IsHighSurrogate(unit)) {
      if (i < unitCount && IsLowSurrogate(unitAt(i))) {
        const char32_t low = unitAt(i++);
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      } else {
        // The next unit is not consumed, so it is decoded on its own in the next pass.
        AppendUtf8(out, kReplacement);
      }
    } else if (IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  // The odd last byte is left out of unitCount and marked by one replacement character.
  if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
  return out;
}

std::vector<std::string> SplitQuotedEntries(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    // Trailing blanks add no empty entry; text made only of blanks gives an empty vector.
    if (pos >= text.size()) break;

    std::string entry;
    if (text[pos] == '"') {
      ++pos;
      while (pos < text.size()) {
        if (text[pos] != '"') {
          entry += text[pos++];
        } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
          entry += '"';
          pos += 2;
        } else {
          ++pos;  // closing quote
          break;
        }
      }
    } else {
      const std::size_t start = pos;
      while (pos < text.size() && !IsBlank(text[pos])) ++pos;
      // An unquoted entry keeps any quote characters inside it as they are.
      entry.assign(text.substr(start, pos - start));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string LanguageKey(int id) {
  char key[24];
  // %03d pads to three digits only; a wider id keeps every digit, giving "Str1234".
  std::snprintf(key, sizeof key, "Str%03d", id);
  return key;
}

LanguageTable LanguageTable::Parse(std::span<const std::uint8_t> bytes,
                                   std::string_view section) {
  LanguageTable table;
  table.section_ = section;
  for (const std::string& entry : SplitQuotedEntries(Utf16LeToUtf8(bytes))) {
    table.ini_.AddLine(entry);
  }
  return table;
}

std::string LanguageTable::Text(int id) const { return Value(LanguageKey(id)); }

std::string LanguageTable::Value(std::string_view key) const {
  return ini_.ReadString(section_, key);
}

bool LanguageTable::Has(std::string_view key) const {
  return ini_.Find(section_, key).has_value();
}

LanguageSet::LanguageSet(LanguageTable lang1, LanguageTable lang2, LanguageTable lang3)
    : tables_{std::move(lang1), std::move(lang2), std::move(lang3)} {
  // Looking up "Str0".."Str800" in each table in turn finds the match of the highest id in
  // the last table that has one: each table's matches replace the earlier tables'.
  for (const LanguageTable& table : tables_) {
    std::unordered_map<std::string, int> inTable;
    for (const std::string& key : table.Ini().Keys(table.Section())) {
      const std::optional<int> id = FindableId(key);
      if (!id) continue;
      // try_emplace stores the id only for a new text, and max then keeps the highest: "OK" under
      // Str120 and Str305 maps to 305.
      int& best = inTable.try_emplace(table.Value(key), *id).first->second;
      best = std::max(best, *id);
    }
    // Assignment overwrites earlier tables' ids, so the last table holding a text decides.
    for (auto& [text, id] : inTable) idOfText_[text] = id;
  }
}

LanguageSet LanguageSet::LoadBuiltIn() {
  auto load = [](std::string_view name) {
    // Each table's section name is the same as its resource name.
    return LanguageTable::Parse(SkinResource(name), name);
  };
  return LanguageSet(load("lang1"), load("lang2"), load("lang3"));
}

const LanguageTable& LanguageSet::Table(int languageIndex) const {
  // empty_ is a default-built table, so every lookup through it yields empty text.
  if (languageIndex < 1 || languageIndex > kLanguageCount) return empty_;
  return tables_[static_cast<std::size_t>(languageIndex - 1)];
}

std::string LanguageSet::FindKeyOfText(std::string_view text) const {
  const auto found = idOfText_.find(std::string(text));
  // Written without padding, in the same form FindableId accepted.
  return found == idOfText_.end() ? std::string() : "Str" + std::to_string(found->second);
}

std::string LanguageSet::TranslateCaption(std::string_view caption, int languageIndex) const {
  const std::string key = FindKeyOfText(caption);
  // An unknown caption returns unchanged; a known caption whose key the chosen table lacks comes
  // back empty.
  if (key.empty()) return std::string(caption);
  return Table(languageIndex).Value(key);
}

}  // namespace orvane
