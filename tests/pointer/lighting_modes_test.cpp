// The lighting modes: the LED type rows, the mode byte each list entry and tile gives, the
// enable mask the boxes make and read back, and the mode list with its placeholders.

#include "pointer/lighting_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/language_table.h"
#include "skin/term_table.h"

namespace orvane {
namespace {

// These are the four types with a row of their own. kNone is left out because LedTypeRowOf maps it
// to the RGB row.
constexpr LedType kTypes[] = {LedType::kRGB, LedType::kSync, LedType::kMCULED, LedType::kBMRLED};

// Copies the name into a std::string so it can stream into failure messages.
std::string Name(LedType type) { return std::string(LedTypeName(type)); }

// Ticks the given 1-based positions, so Only({3}) sets index 2. Each position must lie within
// ModeChecks.
ModeChecks Only(std::initializer_list<int> positions) {
  ModeChecks checks{};
  for (const int p : positions) checks[static_cast<std::size_t>(p - 1)] = true;
  return checks;
}

// "------" for a placeholder, "L815" / "T28" / "none" for a name.
std::vector<std::string> Entries(const std::vector<std::optional<NameRef>>& list) {
  std::vector<std::string> out;
  for (const auto& entry : list) {
    // A hidden position still takes a slot, so the list keeps its length and every entry keeps its
    // index.
    if (!entry) out.push_back("------");
    else if (entry->source == NameRef::Source::kLiteralNone) out.push_back("none");
    else out.push_back((entry->source == NameRef::Source::kLanguage ? "L" : "T") + std::to_string(entry->id));
  }
  return out;
}

// Each row ties a type to its combo index, box count, package entry, default list entry and combo
// caption term. The combo index also maps back to the type.
TEST(LedTypeRows, ComboIndexesPackagesAndDefaults) {
  struct Case {
    LedType type;
    int combo, boxes, package, defaultEntry, term;
  } cases[] = {
      {LedType::kRGB, 0, 6, 2, 5, 18},
      {LedType::kSync, 1, 3, 0, 2, 19},
      {LedType::kMCULED, 2, 7, 0, 4, 21},
      {LedType::kBMRLED, 3, 7, 2, 4, 20},
  };
  for (const Case& c : cases) {
    const LedTypeRow& row = LedTypeRowOf(c.type);
    EXPECT_EQ(row.type, c.type);
    EXPECT_EQ(row.comboIndex, c.combo) << Name(c.type);
    EXPECT_EQ(row.checkBoxes, c.boxes) << Name(c.type);
    EXPECT_EQ(row.packageEntry, c.package) << Name(c.type);
    // The row and the repair path must force the same package entry.
    EXPECT_EQ(row.packageEntry, ForcedPackageEntry(c.type)) << "the repairs force the same package";
    EXPECT_EQ(row.defaultEntry, c.defaultEntry) << Name(c.type);
    EXPECT_EQ(row.comboTerm, c.term) << Name(c.type);
    EXPECT_EQ(LedTypeOfComboIndex(c.combo), c.type);
  }
  // kNone has no row and falls back to RGB's row.
  EXPECT_EQ(LedTypeRowOf(LedType::kNone).type, LedType::kRGB);
  // Combo indexes outside 0..3 name no type.
  EXPECT_EQ(LedTypeOfComboIndex(-1), std::nullopt);
  EXPECT_EQ(LedTypeOfComboIndex(4), std::nullopt);
}

TEST(LedModeByte, EntriesTilesAndCodesAgree) {
  struct Case {
    LedType type;
    int entry;
    std::uint8_t code;
  } cases[] = {
      {LedType::kRGB, 0, 0x00}, {LedType::kRGB, 5, 0x05},    {LedType::kRGB, 6, 0x06},
      {LedType::kSync, 0, 0x40}, {LedType::kSync, 2, 0x42},  {LedType::kMCULED, 0, 0x81},
      {LedType::kMCULED, 4, 0x85}, {LedType::kMCULED, 6, 0x87}, {LedType::kBMRLED, 0, 0x01},
      {LedType::kBMRLED, 3, 0x04}, {LedType::kBMRLED, 6, 0x07},
  };
  // These rows give each type's code: RGB codes are the entry itself (5 → 0x05), Sync adds 0x40 (2
  // → 0x42), MCULED adds 0x81 (4 → 0x85) and BMRLED adds 1 (3 → 0x04).
  for (const Case& c : cases) EXPECT_EQ(LedModeCode(c.type, c.entry), c.code) << Name(c.type) << " " << c.entry;

  // Every entry of every type: its code shows that entry and tile entry + 1 when the screens
  // are filled, and a click on that tile sends the same code.
  for (const LedType type : kTypes) {
    // listEntries bounds each type's own list, so shorter lists are walked only as far as they go.
    for (int entry = 0; entry < LedTypeRowOf(type).listEntries; ++entry) {
      const std::uint8_t code = LedModeCode(type, entry);
      // Decoding a code gives back its entry. The tile is one more than the entry because tiles
      // count from 1.
      EXPECT_EQ(EntryOfModeByte(type, code), entry) << Name(type) << " " << entry;
      EXPECT_EQ(TileOfModeByte(type, code), entry + 1) << Name(type) << " " << entry;
      // The tile click starts from another entry's code so it must really change the byte: entry 1
      // when testing entry 0, otherwise entry 0.
      const std::uint8_t other = LedModeCode(type, entry == 0 ? 1 : 0);
      // A tile click rebuilds the byte from the previous byte and the tile, and the result must
      // equal the code the list entry sends.
      EXPECT_EQ(ModeByteOfTile(type, other, entry + 1), code) << Name(type) << " tile " << entry + 1;
    }
  }
}

TEST(LedModeByte, BytesThatNameNoModeOfTheType) {
  struct Case {
    LedType type;
    std::uint8_t byte;
  } cases[] = {
      {LedType::kRGB, 0x07},    {LedType::kRGB, 0x0F},    {LedType::kSync, 0x43},   {LedType::kSync, 0x4F},
      {LedType::kMCULED, 0x80}, {LedType::kMCULED, 0x88}, {LedType::kBMRLED, 0x00}, {LedType::kBMRLED, 0x09},
  };
  for (const Case& c : cases) {
    // These bytes lie just outside each type's codes, such as RGB 0x07, Sync 0x43, and MCULED 0x80
    // or 0x88. They decode to no entry and to tile 0.
    EXPECT_EQ(EntryOfModeByte(c.type, c.byte), std::nullopt) << Name(c.type) << " " << int(c.byte);
    EXPECT_EQ(TileOfModeByte(c.type, c.byte), 0) << Name(c.type) << " " << int(c.byte);
  }
  // A tile the type does not have leaves the byte alone; the high nibble is the copy's.
  EXPECT_EQ(ModeByteOfTile(LedType::kSync, 0x41, 4), 0x41);
  EXPECT_EQ(ModeByteOfTile(LedType::kMCULED, 0x83, 0), 0x83);
  EXPECT_EQ(ModeByteOfTile(LedType::kMCULED, 0x83, 8), 0x83);
  // RGB tile 2 is entry 1, whose code is 0x01. Only the low nibble is replaced and the 0x3 above
  // it is kept, so 0x35 becomes 0x31.
  EXPECT_EQ(ModeByteOfTile(LedType::kRGB, 0x35, 2), 0x31);
}

TEST(LedModeByte, TheSpeedBarsRestOnlyInTheTypesFirstMode) {
  struct Case {
    LedType type;
    std::uint8_t byte;
    bool bars;
  } cases[] = {
      {LedType::kRGB, 0x00, false},    {LedType::kRGB, 0x01, true},     {LedType::kSync, 0x40, false},
      {LedType::kSync, 0x42, true},    {LedType::kMCULED, 0x81, false}, {LedType::kMCULED, 0x85, true},
      {LedType::kBMRLED, 0x01, false}, {LedType::kBMRLED, 0x00, true},
  };
  // In these rows the bars are off for the type's first mode (RGB 0x00, Sync 0x40, MCULED 0x81,
  // BMRLED 0x01) and on for a later mode.
  for (const Case& c : cases) EXPECT_EQ(SpeedBarsEnabledForByte(c.type, c.byte), c.bars) << Name(c.type) << " " << int(c.byte);
  const std::vector<bool> byTile{SpeedBarsEnabledForTile(1), SpeedBarsEnabledForTile(5), SpeedBarsEnabledForTile(6),
                                 SpeedBarsEnabledForTile(7)};
  // Judged by tile alone, tiles 1 and 5 enable the bars and tiles 6 and 7 do not.
  EXPECT_EQ(byTile, (std::vector<bool>{true, true, false, false}));
}

TEST(ModeEnables, TheMaskSetsOnlyTheCataloguesBits) {
  struct Case {
    const char* name;
    LedType type;
    ModeChecks checks;
    std::uint8_t mask;
  } cases[] = {
      {"RGB, every box", LedType::kRGB, Only({1, 2, 3, 4, 5, 6, 7}), 0x3F},
      {"RGB, mode 3 alone", LedType::kRGB, Only({3}), 0x04},
      {"Sync, every box", LedType::kSync, Only({1, 2, 3, 4, 5, 6, 7}), 0x07},
      {"MCULED, every box", LedType::kMCULED, Only({1, 2, 3, 4, 5, 6, 7}), 0xFE},
      {"MCULED, mode 1", LedType::kMCULED, Only({1}), 0x02},
      {"BMRLED, every box", LedType::kBMRLED, Only({1, 2, 3, 4, 5, 6, 7}), 0x37},
      {"BMRLED, modes 4 and 7 have no bit", LedType::kBMRLED, Only({4, 7}), 0x00},
      {"no box", LedType::kMCULED, ModeChecks{}, 0x00},
  };
  // Each type puts its boxes on its own bits. For RGB, all boxes give 0x3F and box 3 alone gives
  // 0x04. Sync sets three low bits (0x07). MCULED sets bits 1..7, so box 1 alone gives 0x02 and
  // all give 0xFE. BMRLED all give 0x37, but boxes 4 and 7 set no bit.
  for (const Case& c : cases) EXPECT_EQ(EnableMaskOf(c.type, c.checks), c.mask) << c.name;
}

TEST(ModeEnables, EveryBoxWithABitReadsBackAsItWasSent) {
  // The boxes the screens show after a read are those the mask sent before was made of, for
  // every combination of boxes: each type reads the bits its writes set.
  for (const LedType type : kTypes) {
    // Walks all 128 combinations of seven boxes for every type.
    for (unsigned combo = 0; combo < 128; ++combo) {
      ModeChecks checks{};
      // Bit j of combo ticks box j + 1.
      for (int j = 0; j < 7; ++j) checks[static_cast<std::size_t>(j)] = (combo >> j) & 1;
      const std::uint8_t mask = EnableMaskOf(type, checks);
      const ModeChecks back = ChecksOfEnableMask(type, mask);
      // Reading the mask and building it again must give the same mask, so the round trip neither
      // loses nor adds a bit.
      EXPECT_EQ(EnableMaskOf(type, back), mask) << Name(type) << " " << combo;
      for (int j = 0; j < 7; ++j) {
        // A box has a bit when ticking it alone gives a non-zero mask. A box without one, such as
        // RGB box 7, must read back unticked whatever was sent.
        const bool hasBit = EnableMaskOf(type, Only({j + 1})) != 0;
        const bool expected = hasBit && checks[static_cast<std::size_t>(j)];
        EXPECT_EQ(back[static_cast<std::size_t>(j)], expected) << Name(type) << " box " << j;
      }
    }
  }
  // The factory mask 0xFE: MCU LEDs show all seven modes, RGB all but the first.
  EXPECT_EQ(ChecksOfEnableMask(LedType::kMCULED, 0xFE), Only({1, 2, 3, 4, 5, 6, 7}));
  // 0xFE clears RGB's bit 0, so box 1 reads unticked and the rest of the mask reads as boxes 2 to
  // 7.
  EXPECT_EQ(ChecksOfEnableMask(LedType::kRGB, 0xFE), Only({2, 3, 4, 5, 6, 7}));
}

TEST(ModeList, PlaceholdersKeepEveryPositionInItsPlace) {
  struct Case {
    const char* name;
    LedType type;
    ModeChecks checks;
    std::vector<std::string> entries;
    std::optional<int> first;
  } cases[] = {
      {"RGB, mode 3 alone", LedType::kRGB, Only({3}),
       {"------", "------", "L817", "------", "------", "------", "------"}, 2},
      {"RGB, the seventh is 'none'", LedType::kRGB, Only({1, 7}),
       {"L815", "------", "------", "------", "------", "------", "none"}, 0},
      {"Sync has three", LedType::kSync, Only({1, 2, 3, 4, 5, 6, 7}), {"T28", "T34", "T35"}, 0},
      {"MCULED", LedType::kMCULED, Only({2, 7}),
       {"------", "L824", "------", "------", "------", "------", "L829"}, 1},
      {"BMRLED keeps seven, 4 and 7 included", LedType::kBMRLED, Only({4, 7}),
       {"------", "------", "------", "L826", "------", "------", "L829"}, 3},
      {"no box", LedType::kMCULED, ModeChecks{}, std::vector<std::string>(7, "------"), std::nullopt},
      {"no Sync box", LedType::kSync, Only({4, 5, 6, 7}), {"------", "------", "------"}, std::nullopt},
  };
  for (const Case& c : cases) {
    // In every case the list has one slot per position of the type. Unticked modes become
    // placeholders instead of being removed, so the entry index stays position − 1.
    const auto list = ModeList(c.type, c.checks);
    EXPECT_EQ(Entries(list), c.entries) << c.name;
    // FirstModeEntry gives the index of the first named slot, or nullopt when every slot is a
    // placeholder.
    EXPECT_EQ(FirstModeEntry(list), c.first) << c.name;
    for (int tile = 0; tile <= 8; ++tile) {
      // A tile counts as shown when it lies in 1..list size and its slot is named. Tile 0, tile 8
      // and Sync tiles past 3 are never named here.
      const bool named = tile >= 1 && tile <= static_cast<int>(c.entries.size()) && c.entries[static_cast<std::size_t>(tile - 1)] != "------";
      EXPECT_EQ(TileShown(c.type, c.checks, tile), named) << c.name << " tile " << tile;
    }
  }
}

TEST(ModeNames, CaptionsComeFromTheLanguageAndTermTables) {
  // Captions come from three sources. L entries come from language table 1, T entries come from
  // the term table in the chosen term language, and RGB position 7 is the literal "none".
  const LanguageSet languages = LanguageSet::LoadBuiltIn();
  const LanguageTable& russian = languages.Table(1);
  struct Case {
    LedType type;
    int position;
    int termLanguage;
    std::string text;
  } cases[] = {
      {LedType::kRGB, 1, kTermLanguageEnglish, russian.Text(815)},
      {LedType::kRGB, 7, kTermLanguageEnglish, "none"},
      {LedType::kSync, 2, kTermLanguageEnglish, "Sync Breath"},
      {LedType::kSync, 1, kTermLanguageChinese, "关闭"},
      {LedType::kSync, 3, 1, "Sync No-breath"},  // the empty column falls back to English
      {LedType::kBMRLED, 4, kTermLanguageEnglish, russian.Text(826)},
  };
  for (const Case& c : cases) {
    const auto name = ModeName(c.type, c.position);
    ASSERT_TRUE(name) << Name(c.type) << " " << c.position;
    EXPECT_EQ(ModeNameText(*name, russian, c.termLanguage), c.text) << Name(c.type) << " " << c.position;
  }
  // Makes sure table 1 has a real text 815, so the cases built on it compare against an actual
  // caption.
  EXPECT_FALSE(russian.Text(815).empty());
  // Positions past the type's list, including 0 and 8, have no name.
  EXPECT_EQ(ModeName(LedType::kSync, 4), std::nullopt);
  EXPECT_EQ(ModeName(LedType::kMCULED, 0), std::nullopt);
  EXPECT_EQ(ModeName(LedType::kMCULED, 8), std::nullopt);
}

}  // namespace
}  // namespace orvane
