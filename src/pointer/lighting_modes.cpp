/*
 * Table-driven lookups behind the lighting modes. kRows holds each LED type's widget counts and
 * defaults, and kCatalogue holds how its modes map to the mode byte's low nibble, the enable mask
 * bits and the caption names. Every function first resolves the type through Effective, so kNone
 * reads the RGB row and catalogue. The functions then convert between list entries, tiles (entry +
 * 1), mode bytes and check masks using those two tables.
 */
#include "pointer/lighting_modes.h"

#include <algorithm>

#include "skin/language_table.h"
#include "skin/term_table.h"

namespace orvane {

namespace {

using Source = NameRef::Source;

constexpr NameRef Lang(int id) { return {Source::kLanguage, id}; }
constexpr NameRef Term(int id) { return {Source::kTerm, id}; }

// One row per type in LedTypeRow's field order: type, combo index, visible boxes, forced package
// entry, default entry, combo caption term, list entries.
constexpr LedTypeRow kRows[] = {
    {LedType::kRGB, 0, 6, 2, 5, 18, 7},
    {LedType::kSync, 1, 3, 0, 2, 19, 3},
    {LedType::kMCULED, 2, 7, 0, 4, 21, 7},
    {LedType::kBMRLED, 3, 7, 2, 4, 20, 7},
};

// How a type's modes sit in the image.
struct ModeCatalogue {
  LedType type;
  std::uint8_t typeBits;      // bits 7..6 of the mode byte
  int nibbleOfFirst;          // the low nibble of entry 0
  int bitShift;               // box j is enabled by bit j + bitShift
  std::uint8_t settableBoxes; // boxes (bit j = box j) whose check sets their bit
  std::array<std::optional<NameRef>, kLightingModePositions> names;
};

// Looked up by type; typeBits fill bits 7..6 of the mode byte, so MCULED codes start at 0x80 and
// Sync codes at 0x40, while RGB and BMRLED both leave those bits 0.
const ModeCatalogue kCatalogue[] = {
    {LedType::kRGB, 0x00, 0, 0, 0x3F,
     {Lang(815), Lang(816), Lang(817), Lang(818), Lang(819), Lang(820), kNoneModeName}},
    {LedType::kSync, 0x40, 0, 0, 0x07,
     {Term(28), Term(34), Term(35), std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    {LedType::kMCULED, 0x80, 1, 1, 0x7F,
     {Lang(823), Lang(824), Lang(825), Lang(826), Lang(827), Lang(828), Lang(829)}},
    // One name set for boxes, tiles and list; positions 4 and 7 have no bit to set.
    {LedType::kBMRLED, 0x00, 1, 0, 0x37,
     {Lang(823), Lang(824), Lang(825), Lang(826), Lang(827), Lang(828), Lang(829)}},
};

LedType Effective(LedType type) { return type == LedType::kNone ? LedType::kRGB : type; }

const ModeCatalogue& CatalogueOf(LedType type) {
  const LedType t = Effective(type);
  for (const ModeCatalogue& c : kCatalogue)
    if (c.type == t) return c;
  // Reached only for a type missing from the table, which then reads the RGB entry, as kNone
  // already does through Effective.
  return kCatalogue[0];
}

bool ValidEntry(LedType type, int entry) { return entry >= 0 && entry < LedTypeRowOf(type).listEntries; }

}  // namespace

std::string ModeNameText(const NameRef& name, const LanguageTable& language, int termLanguage) {
  switch (name.source) {
    case Source::kLanguage: return language.Text(name.id);
    case Source::kLiteralNone: return "none";
    case Source::kTerm: break;
  }
  std::optional<std::string_view> text = FindTerm(name.id, termLanguage);
  // A term that is absent or empty in the chosen language is taken from English; with neither, the
  // name is an empty string.
  if (!text || text->empty()) text = FindTerm(name.id, kTermLanguageEnglish);
  return std::string(text.value_or(std::string_view{}));
}

const LedTypeRow& LedTypeRowOf(LedType type) {
  const LedType t = Effective(type);
  for (const LedTypeRow& row : kRows)
    if (row.type == t) return row;
  return kRows[0];
}

std::optional<LedType> LedTypeOfComboIndex(int index) {
  for (const LedTypeRow& row : kRows)
    if (row.comboIndex == index) return row.type;
  return std::nullopt;
}

std::uint8_t LedModeCode(LedType type, int entry) {
  const ModeCatalogue& c = CatalogueOf(type);
  // The entry plus the first nibble goes into bits 3..0 over the type bits: MCULED entry 2 gives
  // 0x80 | 3 = 0x83, and BMRLED entry 0 gives 0x01.
  return static_cast<std::uint8_t>(c.typeBits | ((entry + c.nibbleOfFirst) & 0x0F));
}

std::optional<NameRef> ModeName(LedType type, int position) {
  if (position < 1 || position > kLightingModePositions) return std::nullopt;
  return CatalogueOf(type).names[static_cast<std::size_t>(position - 1)];
}

ModeChecks ChecksOfEnableMask(LedType type, std::uint8_t byte42) {
  const int shift = CatalogueOf(type).bitShift;
  ModeChecks checks{};
  // Box j reads bit j + shift: MCULED byte 0x06 checks boxes 0 and 1 from bits 1 and 2, and bit 0
  // is never looked at.
  for (int j = 0; j < kLightingModePositions; ++j) checks[static_cast<std::size_t>(j)] = (byte42 >> (j + shift)) & 1;
  return checks;
}

std::uint8_t EnableMaskOf(LedType type, const ModeChecks& checks) {
  const ModeCatalogue& c = CatalogueOf(type);
  unsigned mask = 0;
  // Only boxes in settableBoxes contribute: BMRLED with all seven checked gives 0x37 (boxes 3 and
  // 6 drop out), and MCULED with all checked gives 0xFE.
  for (int j = 0; j < kLightingModePositions; ++j)
    if (checks[static_cast<std::size_t>(j)] && ((c.settableBoxes >> j) & 1)) mask |= 1u << (j + c.bitShift);
  return static_cast<std::uint8_t>(mask);
}

std::vector<std::optional<NameRef>> ModeList(LedType type, const ModeChecks& checks) {
  const ModeCatalogue& c = CatalogueOf(type);
  std::vector<std::optional<NameRef>> list;
  for (int j = 0; j < LedTypeRowOf(type).listEntries; ++j) {
    const auto at = static_cast<std::size_t>(j);
    list.push_back(checks[at] ? c.names[at] : std::nullopt);
  }
  return list;
}

bool TileShown(LedType type, const ModeChecks& checks, int tile) {
  const auto list = ModeList(type, checks);
  return tile >= 1 && tile <= static_cast<int>(list.size()) && list[static_cast<std::size_t>(tile - 1)].has_value();
}

std::optional<int> FirstModeEntry(const std::vector<std::optional<NameRef>>& list) {
  const auto it = std::find_if(list.begin(), list.end(), [](const auto& entry) { return entry.has_value(); });
  if (it == list.end()) return std::nullopt;
  return static_cast<int>(it - list.begin());
}

std::optional<int> EntryOfModeByte(LedType type, std::uint8_t byte165) {
  // Only the low nibble counts and the type bits are not compared: MCULED 0x83 gives entry 2,
  // while 0x80 gives -1 and so nullopt.
  const int entry = (byte165 & 0x0F) - CatalogueOf(type).nibbleOfFirst;
  if (!ValidEntry(type, entry)) return std::nullopt;
  return entry;
}

int TileOfModeByte(LedType type, std::uint8_t byte165) {
  const auto entry = EntryOfModeByte(type, byte165);
  return entry ? *entry + 1 : 0;
}

std::uint8_t ModeByteOfTile(LedType type, std::uint8_t byte165, int tile) {
  // Tile t is entry t - 1; an invalid tile, such as Sync tile 4, returns the byte unchanged.
  if (!ValidEntry(type, tile - 1)) return byte165;
  const int m = tile - 1 + CatalogueOf(type).nibbleOfFirst;
  // The byte's high nibble is kept as it is: MCULED byte 0x83 with tile 5 gives 0x80 | 5 = 0x85.
  return static_cast<std::uint8_t>((byte165 & 0xF0) | m);
}

bool SpeedBarsEnabledForByte(LedType type, std::uint8_t byte165) {
  return (byte165 & 0x0F) != CatalogueOf(type).nibbleOfFirst;
}

bool SpeedBarsEnabledForTile(int tile) { return tile >= 1 && tile <= 5; }

}  // namespace orvane
