/*
 * Converts between the lighting bytes of an image and the values the lighting screens use. Byte 56
 * maps to a bar level and an RGB strip position, and the patch header bytes map to StripSettings
 * in both directions. The high nibble of byte 164 maps to a profile colour entry.
 * FillLightingState joins these with the mode helpers to rebuild a whole LightingScreenState from
 * the image. PutStrip also refreshes the header checksum, so a header it changes stays consistent.
 */
#include "pointer/lighting_settings.h"

#include <algorithm>
#include <bit>

#include "image/checksum.h"
#include "image/image_layout.h"

namespace orvane {

namespace {

// Index 0 is also the fallback position for any byte 56 value not listed here.
constexpr std::array<int, kStripSteps> kRgbStripSteps{10, 40, 70, 100, 130, 160, 190, 220};

// Offsets of the strip bytes inside the 16-byte header.
constexpr std::size_t kStepAt = image::kMcuLedSettings.first - image::kPatchHeader.first;  // 1016
constexpr std::size_t kControlAt = kStepAt + 1;                                           // 1017
constexpr std::size_t kBreathAt = kStepAt + 2;                                            // 1018

constexpr int kMcuCountNibbleMax = kMcuLedCountMax - kMcuLedCountMin;  // 9: four LEDs
constexpr int kCpiLedNoNumberCode = 15;
constexpr int kProfileColourFixedNibble = 15;

int Clamp(int v, int low, int high) { return std::clamp(v, low, high); }

}  // namespace

// Integer division groups step times in fives: 9 gives 8/5+1 = 2, 5 gives 1, 46 gives 10. For 0,
// (0-1)/5 truncates to 0, so the clamp yields 1.
int SpeedLevelOfStep(int stepTime) { return Clamp((stepTime - 1) / 5 + 1, 1, kSpeedLevels); }

int StepOfSpeedLevel(int level) { return 5 * Clamp(level, 1, kSpeedLevels); }

// The search starts at 1, so both 10 and an unlisted value such as 55 return position 0.
int RgbStripIndexOfStep(int stepTime) {
  for (int i = 1; i < kStripSteps; ++i)
    if (kRgbStripSteps[static_cast<std::size_t>(i)] == stepTime) return i;
  return 0;
}

int RgbStripStepOfIndex(int index) {
  return kRgbStripSteps[static_cast<std::size_t>(Clamp(index, 0, kStripSteps - 1))];
}

StripSettings StripOfHeader(LedType type, const PatchHeader& header) {
  StripSettings strip;
  const std::uint8_t step = header[kStepAt], control = header[kControlAt];
  if (type == LedType::kMCULED) {
    // MCU header layout: byte 1016 is the step, bit 7 of 1017 is full brightness, and its low
    // nibble is 13 minus the count. Example: 0x83 gives full and 10 LEDs.
    strip.step = Clamp(step, 0, kStripSteps - 1);
    strip.full = (control & 0x80) != 0;
    strip.mcuLedCount = kMcuLedCountMax - std::min(control & 0x0F, kMcuCountNibbleMax);
  } else if (type == LedType::kBMRLED) {
    // BMR header layout: the step is one-hot, so bit_width recovers the position. 0x04 gives 3, 0
    // gives 0, and 0x80 gives 8, capped to 7.
    strip.step = std::min(static_cast<int>(std::bit_width(step)), kStripSteps - 1);
    strip.bmrLedCount = Clamp(control >> 4, kBmrLedCountMin, kBmrLedCountMax);
    // Every code from 7 to 15 collapses to index 7 ("No Num").
    strip.cpiLed = std::min(control & 0x0F, kCpiLedNoNumber);
    strip.breathStep = header[kBreathAt] & 0x0F;
  }
  return strip;
}

void PutStrip(LedType type, const StripSettings& strip, PatchHeader& header) {
  const int step = Clamp(strip.step, 0, kStripSteps - 1);
  if (type == LedType::kMCULED) {
    const int count = Clamp(strip.mcuLedCount, kMcuLedCountMin, kMcuLedCountMax);
    header[kStepAt] = static_cast<std::uint8_t>(step);
    // Byte 1018 is not written for MCU LEDs, so its breath value survives.
    header[kControlAt] = static_cast<std::uint8_t>((strip.full ? 0x80 : 0) | (kMcuLedCountMax - count));
  } else if (type == LedType::kBMRLED) {
    const int count = Clamp(strip.bmrLedCount, kBmrLedCountMin, kBmrLedCountMax);
    const int cpi = Clamp(strip.cpiLed, 0, kCpiLedNoNumber);
    // Position 3 becomes 1 << 2 = 4, the inverse of bit_width in StripOfHeader.
    header[kStepAt] = static_cast<std::uint8_t>(step == 0 ? 0 : 1 << (step - 1));
    // Example: count 3 with "No Num" gives 0x3F.
    header[kControlAt] = static_cast<std::uint8_t>((count << 4) | (cpi == kCpiLedNoNumber ? kCpiLedNoNumberCode : cpi));
    header[kBreathAt] = static_cast<std::uint8_t>(Clamp(strip.breathStep, 0, kBreathStepMax));
  } else {
    // Other types return before the checksum, so their header is left byte for byte.
    return;
  }
  SetSectionChecksum(header, image::kPatchLedSection, image::kPatchHeader.first);
}

std::optional<int> ProfileColourEntryOfByte(std::uint8_t byte164) {
  const int nibble = byte164 >> 4;
  // Nibbles 10 to 14 name no entry and give nullopt.
  if (nibble <= 9) return nibble;
  if (nibble == kProfileColourFixedNibble) return kFixedProfileColour;
  return std::nullopt;
}

std::uint8_t ProfileColourByte(std::uint8_t byte164, int entry) {
  const int nibble = entry == kFixedProfileColour ? kProfileColourFixedNibble : Clamp(entry, 0, 9);
  return static_cast<std::uint8_t>((nibble << 4) | (byte164 & 0x0F));
}

void FillLightingState(LightingScreenState& state, DeviceType icType, const ImageState& image) {
  const Mirror& m = image.ImageMirror;
  const std::uint8_t modeByte = m[image::kLedModeByte];
  // The previous type is passed in as the fallback when the image does not decide the type.
  state.type = LedTypeFromImage(icType, modeByte, state.type);
  state.checks = ChecksOfEnableMask(state.type, m[image::kLightingModeMask]);
  // The entry is replaced only when byte 165 names one; otherwise the old entry is kept for the
  // check below.
  if (const auto entry = EntryOfModeByte(state.type, modeByte)) state.entry = entry;
  // An entry kept from another type may lie past this type's list.
  if (state.entry && (*state.entry < 0 || *state.entry >= LedTypeRowOf(state.type).listEntries))
    state.entry.reset();
  state.tile = TileOfModeByte(state.type, modeByte);
  state.barsEnabled = SpeedBarsEnabledForByte(state.type, modeByte);

  state.stepTime = m[image::kLedStepTime];
  state.speedLevel = SpeedLevelOfStep(state.stepTime);
  state.rgbStripIndex = RgbStripIndexOfStep(state.stepTime);
  state.strip = StripOfHeader(state.type, image.patchHeader);
  // For a type whose row is RGB, the strip position comes from byte 56 rather than from the
  // header.
  if (LedTypeRowOf(state.type).type == LedType::kRGB) state.strip.step = state.rgbStripIndex;

  // Colours are 1-based: colour n is at 57 + 3(n-1), so colour 10 occupies 84..86.
  for (int n = 1; n <= kLightingColourCount; ++n) {
    const std::size_t at = LightingColourOffset(n);
    state.colours[static_cast<std::size_t>(n - 1)] = Rgb{m[at], m[at + 1], m[at + 2]};
  }
  constexpr std::array<std::size_t, 4> kBreathing{image::kBreathLower, image::kBreathUpper,
                                                  image::kBreathLowerTime, image::kBreathUpperTime};
  for (std::size_t i = 0; i < kBreathing.size(); ++i) state.breathing[i] = ReadBe16(m, kBreathing[i]);
  // A nibble that names no entry leaves the previous profile colour in place.
  if (const auto colour = ProfileColourEntryOfByte(m[image::kModeAndProfileColour])) state.profileColour = *colour;
}

}  // namespace orvane
