#pragma once
// The mouse's DPI levels: how many are in use, the value each one has (an index into the
// list of DPI names), its indicator colour, and which level is current. The slider geometry
// of the DPI page, the key-page rule for adding and removing levels, and the writes that take
// each change to the mouse live here, for the window and orvanectl alike.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "device/device_link.h"
#include "image/image_layout.h"

namespace orvane {

class LanguageTable;

inline constexpr int kDpiNameFirstId = 300;  // the names "200".."12000" of the DPI list
inline constexpr int kDpiNameCount = 15;
inline constexpr int kNoDpiValue = 15;       // a level's nibble that names no value

// ---- Names ----

// Name k (1-based) of the DPI list; the empty text outside 1..15 or where the table has none.
std::string GetDisplayByIndex(const LanguageTable& language, int k);
// The value index (0-based) whose name is `name`; nothing for a name the list (of `count`
// names) does not have.
std::optional<int> DpiIndexOfName(const LanguageTable& language, const std::string& name, int count);

// ---- Slider geometry ----

// The level sliders have `dpiCount` positions; position i sits at value 100 i.
constexpr int DpiSliderMaximum(int dpiCount) { return dpiCount * 100 - 91; }
// The position nearest to `v` on a scale whose positions are `step` apart: position i takes
// (i - 1/2) step < v <= (i + 1/2) step; below the first band 0, above the last `positions` - 1.
int NearestPosition(int v, int step, int positions);
// The position of a level slider's value, and of a click at pixel x on a slider `width` wide.
int DpiPositionOfValue(int value, int dpiCount);
int DpiPositionOfPixel(int x, int width, int dpiCount);

// The aim slider: 15 positions, 20 pixels apart, whatever the DPI list's length.
inline constexpr int kAimPositions = 15;
inline constexpr int kAimPixelStep = 20;
inline constexpr int kAimSliderMaximum = (kAimPositions - 1) * 100;
// Position i covers the pixels -14 + 20 i < x <= 6 + 20 i.
int AimPositionOfPixel(int x);

// ---- Levels as the image holds them ----

// The image byte that holds level n's value (1..8) and the nibble, 0 low or 4 high.
constexpr std::size_t DpiValueByte(int level) { return 44 + static_cast<std::size_t>((level - 1) / 2); }
constexpr int DpiValueShift(int level) { return (level - 1) % 2 == 0 ? 0 : 4; }
// Level n's value index (its nibble, 15 for none).
int DpiValueIndex(const Mirror& m, int level);
// The pair byte with level n's nibble set to `index` and the other level's kept.
std::uint8_t PackDpiValue(std::uint8_t pairByte, int level, int index);
// Level n's colour bytes: red at 87 + 3(n - 1), then green and blue.
constexpr std::size_t DpiColourOffset(int level) { return 87 + 3 * static_cast<std::size_t>(level - 1); }
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
Rgb DpiColour(const Mirror& m, int level);
// "RRGGBB" as six hex digits; nothing for any other text.
std::optional<Rgb> ParseRgb(const std::string& text);
std::string RgbText(const Rgb& c);

// ---- The key page's rule for adding and removing levels ----

// A click on level n's name with `count` levels in use: the new count, or nothing when the
// click changes and sends nothing (n is the only level in use). Levels are always 1..count:
// n = count + 1 adds it, n = count > 1 removes it, any other level keeps the count (which is
// sent again all the same).
std::optional<int> LevelCountAfterClick(int count, int n);

// ---- Writes to the mouse (each keeps the image copy in step) ----

// Level n takes value index `index` (0..14): its pair byte, then the current level sent again
// so the mouse takes up the new value: 166 = current - 1 (+ 1 for the first level), then
// 166 = current. `current` is 0-based.
bool WriteDpiLevelValue(DeviceLink& link, Mirror& m, int level, int index, int current);
// `count` levels in use (byte 43 = count - 1), and the last of them current (byte 166), so
// that the mouse and the screens agree on the current level.
bool WriteDpiLevelCount(DeviceLink& link, Mirror& m, int count);
// Level n (1..8) current: byte 166 = n - 1.
bool WriteCurrentDpiLevel(DeviceLink& link, Mirror& m, int level);
// One colour byte of level n: channel 0 red, 1 green, 2 blue.
bool WriteDpiColourByte(DeviceLink& link, Mirror& m, int level, int channel, std::uint8_t value);
// A colour picked for level n: each channel that differs on its own, as the number fields send
// them, then the three bytes together.
bool WriteDpiColour(DeviceLink& link, Mirror& m, int level, const Rgb& colour);

}  // namespace orvane
