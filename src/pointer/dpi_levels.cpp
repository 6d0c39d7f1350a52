/*
 * Turns the DPI page's values into image bytes and back: names by index, slider values and click
 * pixels into positions, the packed value nibbles, colour triples and hex colour text. Each write
 * builds its byte list and hands it to WriteField or WriteFieldBytes with the image copy.
 */
#include "pointer/dpi_levels.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "image/write_back.h"
#include "skin/language_table.h"

namespace orvane {

// k = 1 reads language id 300, and k = 15 reads 314.
std::string GetDisplayByIndex(const LanguageTable& language, int k) {
  if (k < 1 || k > kDpiNameCount) return {};
  return language.Text(kDpiNameFirstId + k - 1);
}

// The first match wins, and an empty name never matches.
std::optional<int> DpiIndexOfName(const LanguageTable& language, const std::string& name, int count) {
  for (int i = 0; i < std::min(count, kDpiNameCount); ++i) {
    const std::string text = GetDisplayByIndex(language, i + 1);
    if (!text.empty() && text == name) return i;
  }
  return std::nullopt;
}

// With step 100, v = 150 lands at position 1 (300 <= 300) and v = 151 at position 2.
int NearestPosition(int v, int step, int positions) {
  if (positions <= 1 || step <= 0) return 0;
  // Twice the value against odd multiples of the step keeps the half bands exact.
  for (int i = 0; i < positions; ++i)
    if (2 * v <= (2 * i + 1) * step) return i;
  return positions - 1;
}

int DpiPositionOfValue(int value, int dpiCount) {
  // 15 names give a step of 1409 / 14 = 100, so value 400 is position 4. dpiCount is expected to
  // exceed 1, since the step divides by dpiCount - 1.
  return NearestPosition(value, DpiSliderMaximum(dpiCount) / (dpiCount - 1), dpiCount);
}

int DpiPositionOfPixel(int x, int width, int dpiCount) {
  // Width 225 with 15 names gives step 16, so x = 30 gives 60 <= 80 at position 2.
  return NearestPosition(x, width / (dpiCount - 1), dpiCount);
}

// x = 10 is position 1, and any x past 286 stays at position 14.
int AimPositionOfPixel(int x) {
  for (int i = 0; i < kAimPositions; ++i)
    if (x <= 6 + kAimPixelStep * i) return i;
  return kAimPositions - 1;
}

int DpiValueIndex(const Mirror& m, int level) {
  return (m[DpiValueByte(level)] >> DpiValueShift(level)) & 0x0F;
}

// Level 2 with pair byte 0x3A and index 5 keeps 0x0A and gives 0x5A.
std::uint8_t PackDpiValue(std::uint8_t pairByte, int level, int index) {
  const int shift = DpiValueShift(level);
  const int kept = pairByte & ~(0x0F << shift);
  return static_cast<std::uint8_t>(kept | ((index & 0x0F) << shift));
}

Rgb DpiColour(const Mirror& m, int level) {
  const std::size_t at = DpiColourOffset(level);
  return {m[at], m[at + 1], m[at + 2]};
}

std::optional<Rgb> ParseRgb(const std::string& text) {
  // Either letter case is accepted.
  if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
  return Rgb{byte(0), byte(2), byte(4)};
}

std::string RgbText(const Rgb& c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const std::uint8_t v : {c.r, c.g, c.b}) {
    out += kHex[v >> 4];
    out += kHex[v & 0x0F];
  }
  return out;
}

// With count 3, n = 4 gives 4, n = 3 gives 2, and n = 1 or 2 keeps 3.
std::optional<int> LevelCountAfterClick(int count, int n) {
  if (n == 1 && count == 1) return std::nullopt;
  if (n == count + 1) return n;
  if (n == count && n > 1) return n - 1;
  return count;
}

bool WriteDpiLevelValue(DeviceLink& link, Mirror& m, int level, int index, int current) {
  const std::size_t at = DpiValueByte(level);
  // The detour value always differs from `current`: current 0 sends 1 then 0, and current 3 sends
  // 2 then 3.
  const auto before = static_cast<std::uint8_t>(current == 0 ? current + 1 : current - 1);
  const std::array<ByteWrite, 3> writes{
      ByteWrite{static_cast<std::uint8_t>(at), PackDpiValue(m[at], level, index)},
      ByteWrite{static_cast<std::uint8_t>(image::kCurrentDpiLevel), before},
      ByteWrite{static_cast<std::uint8_t>(image::kCurrentDpiLevel), static_cast<std::uint8_t>(current)}};
  return WriteFieldBytes(link, m, writes);
}

bool WriteDpiLevelCount(DeviceLink& link, Mirror& m, int count) {
  // Count 4 writes 3 into both byte 43 and byte 166.
  const auto last = static_cast<std::uint8_t>(count - 1);
  const std::array<ByteWrite, 2> writes{
      ByteWrite{static_cast<std::uint8_t>(image::kDpiLevelCountMinus1), last},
      ByteWrite{static_cast<std::uint8_t>(image::kCurrentDpiLevel), last}};
  return WriteFieldBytes(link, m, writes);
}

bool WriteCurrentDpiLevel(DeviceLink& link, Mirror& m, int level) {
  const std::array<ByteWrite, 1> write{
      ByteWrite{static_cast<std::uint8_t>(image::kCurrentDpiLevel), static_cast<std::uint8_t>(level - 1)}};
  return WriteFieldBytes(link, m, write);
}

bool WriteDpiColourByte(DeviceLink& link, Mirror& m, int level, int channel, std::uint8_t value) {
  const std::array<std::uint8_t, 1> byte{value};
  return WriteField(link, m, DpiColourOffset(level) + static_cast<std::size_t>(channel), byte);
}

bool WriteDpiColour(DeviceLink& link, Mirror& m, int level, const Rgb& colour) {
  const std::size_t at = DpiColourOffset(level);
  const std::array<std::uint8_t, 3> bytes{colour.r, colour.g, colour.b};
  bool sent = true;
  // The byte write runs before `&& sent`, so each differing channel is still sent after an earlier
  // one failed.
  for (int c = 0; c < 3; ++c)
    if (m[at + static_cast<std::size_t>(c)] != bytes[static_cast<std::size_t>(c)])
      sent = WriteDpiColourByte(link, m, level, c, bytes[static_cast<std::size_t>(c)]) && sent;
  // The three-byte write follows even when all channels already matched, and any failed write
  // makes the result false.
  return WriteField(link, m, at, bytes) && sent;
}

}  // namespace orvane
