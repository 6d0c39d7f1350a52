#pragma once
// The mouse's lighting modes: the four kinds of lighting hardware (the LED type), the modes
// each offers (up to seven positions, their names, their enable bits in image byte 42), and the
// LED mode byte (image 165: bits 7..6 the type, bits 3..0 the mode) that the mode list, the
// mode tiles and the writes agree on. Every position keeps its entry in the mode list, so an
// entry index is always position - 1 and tile number = entry + 1 for every type.
//
// LedType::kNone (no type derived yet) is handled as RGB throughout, as its row says.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/device_types.h"

namespace orvane {

class LanguageTable;

inline constexpr int kLightingModePositions = 7;  // cb_Mode0..cb_Mode6, tiles 1..7

// Where a mode's caption comes from: a language table text (Str815 -> {kLanguage, 815}), a term
// of the built-in term table (term 28 -> {kTerm, 28}), or the literal text "none" that the RGB
// list shows for its seventh mode, which has no name of its own.
struct NameRef {
  enum class Source { kLanguage, kTerm, kLiteralNone } source;
  int id;
  friend bool operator==(const NameRef&, const NameRef&) = default;
};
inline constexpr NameRef kNoneModeName{NameRef::Source::kLiteralNone, 0};

// The text of a name in a language table (kLanguage) or term language 0..2 (kTerm; English
// where the column has none).
std::string ModeNameText(const NameRef& name, const LanguageTable& language, int termLanguage);

using ModeChecks = std::array<bool, kLightingModePositions>;  // cb_Mode0..cb_Mode6

struct LedTypeRow {
  LedType type;
  int comboIndex;    // cb_LEDMode: 0 RGB, 1 Sync, 2 MCULED, 3 BMRLED
  int checkBoxes;    // visible check boxes: 6, 3, 7, 7
  int packageEntry;  // cb_Package forced to: 2, 0, 0, 2 (the same as ForcedPackageEntry)
  int defaultEntry;  // mode entry selected after a type change: 5, 2, 4, 4
  int comboTerm;     // caption of the cb_LEDMode entry: term 18, 19, 21, 20
  int listEntries;   // entries of the cb_BreMode list and tiles the type has: 7, 3, 7, 7
};
const LedTypeRow& LedTypeRowOf(LedType type);           // kNone: the RGB row
std::optional<LedType> LedTypeOfComboIndex(int index);  // 0..3
// The mode byte of list entry `entry`: RGB i, Sync 0x40 + i, MCULED 0x80 + (i + 1),
// BMRLED i + 1.
std::uint8_t LedModeCode(LedType type, int entry);
// The check box / tile caption of mode position k (1..7) of a type; nothing for a position the
// type has no name for (Sync 4..7). RGB position 7 is kNoneModeName, as its list entry.
std::optional<NameRef> ModeName(LedType type, int position);
// The check boxes as the image's mask shows them: RGB, Sync and BMRLED box j from bit j,
// MCULED box j from bit j + 1 (each type reads the bits its own writes set).
ModeChecks ChecksOfEnableMask(LedType type, std::uint8_t byte42);
// The mask rebuilt from 0: RGB boxes 1..6 set bits 0..5, Sync boxes 1..3 bits 0..2, MCULED
// boxes 1..7 bits 1..7, BMRLED boxes 1, 2, 3, 5, 6 bits 0, 1, 2, 4, 5. Every other box has no
// enable bit: its bit is only ever cleared.
std::uint8_t EnableMaskOf(LedType type, const ModeChecks& checks);
// The cb_BreMode list: one entry per position (RGB 7, the seventh kNoneModeName; Sync 3; MCULED
// and BMRLED 7); nullopt = "------", a position whose box is unchecked.
std::vector<std::optional<NameRef>> ModeList(LedType type, const ModeChecks& checks);
// Tile 1..7 is visible exactly when list entry tile - 1 is a name.
bool TileShown(LedType type, const ModeChecks& checks, int tile);
// The first entry that is a name; nullopt when every entry is "------".
std::optional<int> FirstModeEntry(const std::vector<std::optional<NameRef>>& list);
// The cb_BreMode index the image's mode byte shows (the low nibble: RGB 0..6, Sync 0..2,
// MCULED and BMRLED 1..7 give entries 0..6); nullopt: the byte names no entry, leave it.
std::optional<int> EntryOfModeByte(LedType type, std::uint8_t byte165);
// The chosen tile 1..7 (entry + 1); 0 when the byte names no tile of the type.
int TileOfModeByte(LedType type, std::uint8_t byte165);
// What a click on tile 1..7 sends: (byte AND 0xF0) OR m, m = tile - 1 for RGB and Sync, tile
// for MCULED and BMRLED. A tile the type does not have leaves the byte as it is.
std::uint8_t ModeByteOfTile(LedType type, std::uint8_t byte165, int tile);
// The speed bars are disabled for the type's first mode (RGB and Sync nibble 0, MCULED and
// BMRLED nibble 1) when the screens are filled, and enabled for every other byte.
bool SpeedBarsEnabledForByte(LedType type, std::uint8_t byte165);
// After a tile click: tiles 1..5 enable the bars, 6 and 7 disable them.
bool SpeedBarsEnabledForTile(int tile);

}  // namespace orvane
