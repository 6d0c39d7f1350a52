#pragma once
// The lighting settings beside the modes: the speed (image byte 56, shown as ten bars), the
// LED strip settings (patch header bytes 1016..1018 for MCU and BMR LEDs, byte 56 for RGB
// strips), the ten base colours, the breathing values, the profile colour, and what the
// lighting screens show of an image.

#include <array>
#include <cstdint>
#include <optional>

#include "image/device_types.h"
#include "image/image_state.h"
#include "pointer/dpi_levels.h"
#include "pointer/lighting_modes.h"

namespace orvane {

// ---- Speed ----

inline constexpr int kSpeedLevels = 10;
// The bar level of a step time: up to 5 gives 1, each further band of 5 one more, above 45 10.
int SpeedLevelOfStep(int stepTime);
// The step time a bar click sets: 5 L (a level outside 1..10 is taken as the nearest).
int StepOfSpeedLevel(int level);

// ---- Strips ----

inline constexpr int kStripSteps = 8;  // slider positions 0..7
// An RGB strip's step lives in byte 56: 40, 70, ..., 220 give positions 1..7, anything else 0.
int RgbStripIndexOfStep(int stepTime);
// {10, 40, 70, 100, 130, 160, 190, 220}[index] (an index outside 0..7 is taken as the nearest).
int RgbStripStepOfIndex(int index);

inline constexpr int kMcuLedCountMin = 4, kMcuLedCountMax = 13;
inline constexpr int kBmrLedCountMin = 1, kBmrLedCountMax = 7;
inline constexpr int kCpiLedNoNumber = 7;  // cb_LEDCPINum entry "No Num", code 15
inline constexpr int kBreathStepMax = 15;

struct StripSettings {
  int step = 0;          // 0..7 (slider position; BMRLED: index of the one-hot value)
  bool full = true;      // MCULED brightness: cb_MCULEDCtrl 1 = full ("All Light"), 0 = half
  int mcuLedCount = 13;  // MCULED 4..13 (cb_MCULEDNum index = count - 4)
  int bmrLedCount = 1;   // BMRLED 1..7
  int cpiLed = 7;        // BMRLED cb_LEDCPINum index 0..6, 7 = "No Num" (code 15)
  int breathStep = 0;    // BMRLED 0..15
  friend bool operator==(const StripSettings&, const StripSettings&) = default;
};
using PatchHeader = std::array<std::uint8_t, 16>;  // image 1008..1023 (ImageState::patchHeader)

// The strip as the header holds it for MCULED and BMRLED (other types: the defaults). Values out
// of range are clamped into range: an MCU LED count nibble above 9 gives 4 LEDs, a BMR LED count
// of 0 gives 1 and one above 7 gives 7, a CPI LED number 7..15 gives "No Num", a step byte that
// is not one-hot gives the position of its highest bit (at most 7).
StripSettings StripOfHeader(LedType type, const PatchHeader& header);
// Puts the strip into 1016..1018 and the checksum into 1023 (MCULED and BMRLED; the header of
// other types is left alone). Values out of range are clamped first.
//   MCULED: 1016 = step, 1017 = full << 7 | (13 - count), 1018 kept.
//   BMRLED: 1016 = one-hot step {0, 1, 2, 4, ..., 64}, 1017 = count << 4 | CPI LED code (index,
//           15 for "No Num"), 1018 = breath step.
void PutStrip(LedType type, const StripSettings& strip, PatchHeader& header);

// ---- Profile colour (image byte 164, high nibble) ----

inline constexpr int kFixedProfileColour = 10;  // cb_ProfileColor entry "Fixed Color", nibble 15
// The cb_ProfileColor entry of byte 164: nibble 0..9 gives 0..9, 15 gives 10; other nibbles
// name no entry.
std::optional<int> ProfileColourEntryOfByte(std::uint8_t byte164);
// Byte 164 with the colour of entry 0..10 and its low nibble (the current profile) kept.
std::uint8_t ProfileColourByte(std::uint8_t byte164, int entry);

// ---- What the lighting screens show ----

inline constexpr int kLightingColourCount = 10;
inline constexpr std::size_t LightingColourOffset(int colour) { return 57 + 3 * static_cast<std::size_t>(colour - 1); }

struct LightingScreenState {
  LedType type = LedType::kNone;
  ModeChecks checks{};
  std::optional<int> entry;   // cb_BreMode index
  int tile = 0;               // chosen tile 1..7, 0 none
  bool barsEnabled = false;
  int speedLevel = 1;         // from byte 56
  int stepTime = 9;           // byte 56
  int rgbStripIndex = 0;
  StripSettings strip;        // for RGB, strip.step is rgbStripIndex
  std::array<Rgb, 10> colours{};
  std::array<int, 4> breathing{};  // 48/50/52/54 big-endian values: lower, upper, lower time, upper time
  int profileColour = 0;      // cb_ProfileColor entry: 164 high nibble 0..9 -> 0..9, 15 -> 10, other: leave
};
// Filling the screens: the type derived as LedTypeFromImage does (QL840 -> BMRLED; top bits;
// else the type shown before); the boxes from byte 42; the list entry and tile from byte 165
// (an entry the byte does not name is left, unless the list of the type has no such entry);
// the bars from byte 165; speed and RGB strip from byte 56; the MCU/BMR strip from the patch
// header; the colours, breathing values and profile colour.
void FillLightingState(LightingScreenState& state, DeviceType icType, const ImageState& image);

}  // namespace orvane
