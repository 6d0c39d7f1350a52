// The lighting settings: speed bands, the strip encodings of MCU, BMR and RGB LEDs, the profile
// colour nibble, and what the lighting screens show of an image.

#include "pointer/lighting_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/sim_fixture.h"
#include "image/checksum.h"
#include "image/distribute.h"

namespace orvane {
namespace {

// This is the first strip byte inside PatchHeader. Since it is image byte 1016, the header starts
// at image byte 1008.
constexpr std::size_t kStrip = 8;  // 1016 in the header

// Gathers the three strip bytes plus header byte 15 (image 1023), which the cases show holding the
// strip checksum.
std::vector<int> StripBytes(const PatchHeader& h) { return {h[kStrip], h[kStrip + 1], h[kStrip + 2], h[15]}; }

TEST(SpeedLevel, BandsOfFiveFromTheStepTime) {
  const std::pair<int, int> cases[] = {{0, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {45, 9}, {46, 10}, {50, 10}, {255, 10}};
  // Levels run in bands of five step times: 0..5 → 1, 6..10 → 2, 46..50 → 10. Anything above 50
  // stays at level 10.
  for (const auto& [step, level] : cases) EXPECT_EQ(SpeedLevelOfStep(step), level) << step;
  // The reverse gives level × 5, so level 3 → step 15. That is the top of the band, so each level
  // maps back to itself.
  EXPECT_EQ(StepOfSpeedLevel(3), 15);
  EXPECT_EQ(StepOfSpeedLevel(10), 50);
  // Each level's step time shows that level again.
  for (int level = 1; level <= kSpeedLevels; ++level) EXPECT_EQ(SpeedLevelOfStep(StepOfSpeedLevel(level)), level);
}

TEST(RgbStrip, OnlyTheTableStepsNameAPosition) {
  // Each strip position maps to a table step time and back.
  for (int i = 0; i < kStripSteps; ++i) EXPECT_EQ(RgbStripIndexOfStep(RgbStripStepOfIndex(i)), i) << i;
  EXPECT_EQ(RgbStripStepOfIndex(0), 10);
  EXPECT_EQ(RgbStripStepOfIndex(7), 220);
  // The reverse recognises only exact table values. Anything below, between or above them gives
  // position 0, the same as step 10.
  for (const int step : {0, 9, 10, 39, 41, 221, 255}) EXPECT_EQ(RgbStripIndexOfStep(step), 0) << step;
}

TEST(McuLedStrip, CountBrightnessStepAndChecksum) {
  struct Case {
    const char* name;
    StripSettings strip;
    std::vector<int> bytes;  // 1016, 1017, 1018, 1023
  } cases[] = {
      {"13 LEDs, full", {.step = 1, .full = true, .mcuLedCount = 13}, {0x01, 0x80, 0x00, 0xDB}},
      {"4 LEDs, half", {.step = 0, .full = false, .mcuLedCount = 4}, {0x00, 0x09, 0x00, 0x09 ^ 0x5A}},
      {"7 LEDs, full, step 7", {.step = 7, .full = true, .mcuLedCount = 7}, {0x07, 0x86, 0x00, (0x07 + 0x86) ^ 0x5A}},
  };
  for (const Case& c : cases) {
    PatchHeader header{};
    PutStrip(LedType::kMCULED, c.strip, header);
    // As the rows give it, the first byte is the step and the second is 13 − count, with bit 7 set
    // for full brightness: 7 LEDs full → 0x80 | 6 = 0x86. The last byte is the three bytes' sum
    // XOR 0x5A, so 13 LEDs full at step 1 gives 0x81 ^ 0x5A = 0xDB.
    EXPECT_EQ(StripBytes(header), c.bytes) << c.name;
    // The checksum is checked relative to the header's base offset kPatchHeader.first, since the
    // header is not a whole image.
    EXPECT_TRUE(SectionChecksumValid(header, image::kPatchLedSection, image::kPatchHeader.first)) << c.name;
  }
  // Every setting reads back as it was put.
  for (int count = kMcuLedCountMin; count <= kMcuLedCountMax; ++count)
    for (int step = 0; step < kStripSteps; ++step)
      for (const bool full : {false, true}) {
        // Each combination starts from a zeroed header so nothing from the previous one carries
        // over.
        PatchHeader header{};
        const StripSettings strip{.step = step, .full = full, .mcuLedCount = count};
        PutStrip(LedType::kMCULED, strip, header);
        // Every count, step and brightness must come back exactly as put.
        EXPECT_EQ(StripOfHeader(LedType::kMCULED, header), strip) << count << " " << step << " " << full;
      }
}

TEST(BmrLedStrip, OneHotStepCountCpiLedAndBreathStep) {
  const std::vector<int> oneHot{0, 1, 2, 4, 8, 16, 32, 64};
  for (int step = 0; step < kStripSteps; ++step) {
    PatchHeader header{};
    PutStrip(LedType::kBMRLED, {.step = step}, header);
    // The BMR step is one-hot in the first byte: step 0 is 0x00 and step n sets bit n − 1, so 5 →
    // 0x10.
    EXPECT_EQ(header[kStrip], oneHot[static_cast<std::size_t>(step)]) << step;
  }
  PatchHeader header{};
  // Byte 1018 is preset to 0xA0 so the put must overwrite all of it with the breath step.
  header[kStrip + 2] = 0xA0;
  PutStrip(LedType::kBMRLED, {.step = 5, .bmrLedCount = 3, .cpiLed = kCpiLedNoNumber, .breathStep = 12}, header);
  // Count 3 with no CPI LED gives 0x3F, and breath 12 gives 0x0C. The checksum is the sum XOR
  // 0x5A.
  EXPECT_EQ(StripBytes(header), (std::vector<int>{0x10, 0x3F, 0x0C, (0x10 + 0x3F + 0x0C) ^ 0x5A}));
  PutStrip(LedType::kBMRLED, {.step = 0, .bmrLedCount = 7, .cpiLed = 6, .breathStep = 0}, header);
  // A second put on the same header replaces every strip byte: step 0 clears the first byte, and
  // breath 0 clears the third.
  EXPECT_EQ(StripBytes(header), (std::vector<int>{0x00, 0x76, 0x00, 0x76 ^ 0x5A}));

  for (int step = 0; step < kStripSteps; ++step)
    for (int count = kBmrLedCountMin; count <= kBmrLedCountMax; ++count)
      for (int cpi = 0; cpi <= kCpiLedNoNumber; ++cpi) {
        // The breath step changes with step and CPI so the combinations do not all share one
        // value. The % 16 keeps it within 0..15.
        const StripSettings strip{.step = step, .bmrLedCount = count, .cpiLed = cpi, .breathStep = (step + cpi) % 16};
        PatchHeader h{};
        PutStrip(LedType::kBMRLED, strip, h);
        EXPECT_EQ(StripOfHeader(LedType::kBMRLED, h), strip) << step << " " << count << " " << cpi;
      }
}

TEST(StripDecoding, ValuesOutOfRangeAreClampedIntoRange) {
  struct Case {
    const char* name;
    LedType type;
    std::uint8_t step, control, breath;
    StripSettings strip;
  } cases[] = {
      {"MCU LED count nibble above 9", LedType::kMCULED, 0x02, 0x0F, 0, {.step = 2, .full = false, .mcuLedCount = 4}},
      {"MCU LED step above 7", LedType::kMCULED, 0x09, 0x80, 0, {.step = 7, .full = true, .mcuLedCount = 13}},
      {"BMR LED count 0, CPI LED 9", LedType::kBMRLED, 0x00, 0x09, 0, {.step = 0, .bmrLedCount = 1, .cpiLed = 7}},
      {"BMR LED count 15, two steps at once", LedType::kBMRLED, 0x03, 0xF2, 0x5F,
       {.step = 2, .bmrLedCount = 7, .cpiLed = 2, .breathStep = 15}},
      {"BMR LED step 128", LedType::kBMRLED, 0x80, 0x10, 0, {.step = 7, .bmrLedCount = 1, .cpiLed = 0}},
      {"Sync has no strip", LedType::kSync, 0x05, 0x05, 0x05, StripSettings{}},
  };
  for (const Case& c : cases) {
    PatchHeader header{};
    header[kStrip] = c.step;
    header[kStrip + 1] = c.control;
    header[kStrip + 2] = c.breath;
    // Out-of-range bytes are clamped when decoded. For MCU, a count nibble above 9 reads as 4 LEDs
    // and step 9 reads as 7. For BMR, count 0 reads as 1 and 15 as 7, and CPI nibble 9 reads as 7.
    // Two bits (0x03) give step 2 from the higher bit, 0x80 clamps to step 7, and breath 0x5F
    // keeps its low nibble, 15. Sync ignores the bytes and gives default settings.
    EXPECT_EQ(StripOfHeader(c.type, header), c.strip) << c.name;
  }
  // Nothing to put for the types without a header strip.
  PatchHeader header{};
  header[kStrip] = 0x05;
  for (const LedType type : {LedType::kRGB, LedType::kSync, LedType::kNone}) {
    PatchHeader h = header;
    // RGB, Sync and kNone must leave the header unchanged byte for byte.
    PutStrip(type, {.step = 3}, h);
    EXPECT_EQ(h, header);
  }
}

TEST(ProfileColour, HighNibbleOfByte164KeepsTheProfile) {
  struct Case {
    std::uint8_t byte;
    std::optional<int> entry;
  } cases[] = {{0x00, 0}, {0x31, 3}, {0x92, 9}, {0xF1, 10}, {0xA0, std::nullopt}, {0xE2, std::nullopt}};
  // The high nibble holds entries 0..9, and 0xF reads as entry 10. Nibbles A..E name no entry,
  // whatever the low nibble.
  for (const Case& c : cases) EXPECT_EQ(ProfileColourEntryOfByte(c.byte), c.entry) << int(c.byte);
  // Only the high nibble is replaced and the low one is kept: (0x31, 10) → 0xF1 and (0xF2, 0) →
  // 0x02.
  EXPECT_EQ(ProfileColourByte(0x31, 10), 0xF1);
  EXPECT_EQ(ProfileColourByte(0xF2, 0), 0x02);
  EXPECT_EQ(ProfileColourByte(0x01, 9), 0x91);
}

// ---- Filling the screens ----

ImageState FactoryState() {
  ImageState state;
  // Holds factory image 1 distributed with a default repair context, as the screens read it.
  state.DataBuf = testing::FactoryImage(1);
  DistributeImage(state, RepairContext{});
  return state;
}

TEST(FillLighting, TheFactoryImageShowsMcuLedModeOne) {
  LightingScreenState s;
  // The factory image reads as MCU LED mode 1 on a kI2C device: all seven boxes, entry 0 on tile
  // 1, and bars off as for a first mode. Step time 9 falls in speed band 2, and the strip is 13
  // LEDs at full brightness, step 1.
  FillLightingState(s, DeviceType::kI2C, FactoryState());
  EXPECT_EQ(s.type, LedType::kMCULED);
  EXPECT_EQ(s.checks, (ModeChecks{true, true, true, true, true, true, true}));
  EXPECT_EQ(s.entry, 0);
  EXPECT_EQ(s.tile, 1);
  EXPECT_FALSE(s.barsEnabled);
  EXPECT_EQ(s.stepTime, 9);
  EXPECT_EQ(s.speedLevel, 2);
  EXPECT_EQ(s.strip, (StripSettings{.step = 1, .full = true, .mcuLedCount = 13}));
  EXPECT_EQ(s.colours[0], (Rgb{0x00, 0xFF, 0x00}));
  EXPECT_EQ(s.colours[8], (Rgb{0x7F, 0x00, 0xFF}));
  EXPECT_EQ(s.breathing, (std::array<int, 4>{0, 255, 100, 100}));
  EXPECT_EQ(s.profileColour, 0);
}

TEST(FillLighting, TheTypeFollowsTheModeByteOrStaysAsItWas) {
  struct Case {
    const char* name;
    DeviceType ic;
    std::uint8_t byte165;
    LedType previous;
    LedType type;
    int tile;
    bool bars;
  } cases[] = {
      {"MCU LED mode 1", DeviceType::kI2C, 0x81, LedType::kRGB, LedType::kMCULED, 1, false},
      {"MCU LED mode 5", DeviceType::kI2C, 0x85, LedType::kRGB, LedType::kMCULED, 5, true},
      {"0xC3 keeps Sync", DeviceType::kI2C, 0xC3, LedType::kSync, LedType::kSync, 0, true},
      {"0xC3 keeps MCU LED, tile 3", DeviceType::kI2C, 0xC3, LedType::kMCULED, LedType::kMCULED, 3, true},
      {"0x90 keeps RGB", DeviceType::kI2C, 0x90, LedType::kRGB, LedType::kRGB, 1, false},
      {"QL840: BMR LED whatever the byte", DeviceType::kQL840, 0x85, LedType::kRGB, LedType::kBMRLED, 5, true},
      {"RGB mode 1", DeviceType::kI2C, 0x00, LedType::kMCULED, LedType::kRGB, 1, false},
      {"Sync mode 3", DeviceType::kI2C, 0x42, LedType::kRGB, LedType::kSync, 3, true},
  };
  for (const Case& c : cases) {
    ImageState image = FactoryState();
    image.ImageMirror[image::kLedModeByte] = c.byte165;
    LightingScreenState s;
    s.type = c.previous;
    // Where the byte's high bits match a type, that type is chosen. Otherwise the previous type
    // stays and the tile comes from the low bits under it: 0xC3 gives MCULED tile 3 but Sync tile
    // 0, and 0x90 gives RGB tile 1. On kQL840 the type is BMRLED for any byte.
    FillLightingState(s, c.ic, image);
    EXPECT_EQ(s.type, c.type) << c.name;
    EXPECT_EQ(s.tile, c.tile) << c.name;
    EXPECT_EQ(s.barsEnabled, c.bars) << c.name;
  }
}

TEST(FillLighting, WhatTheImageDoesNotNameIsLeftUnlessItNoLongerFits) {
  ImageState image = FactoryState();
  LightingScreenState s;
  s.type = LedType::kMCULED;
  s.entry = 6;
  s.profileColour = 4;
  image.ImageMirror[image::kModeAndProfileColour] = 0xA1;  // a colour nibble no entry has
  // 0x80 has MCU LED's high bit but lies below its first code. The type stays MCULED, the tile
  // becomes 0, and entry 6 is left as it was.
  image.ImageMirror[image::kLedModeByte] = 0x80;           // MCU LED, no mode
  FillLightingState(s, DeviceType::kI2C, image);
  EXPECT_EQ(s.entry, 6) << "kept";
  EXPECT_EQ(s.tile, 0);
  EXPECT_EQ(s.profileColour, 4) << "kept";

  // Sync has three entries, so the kept entry 6 no longer fits and is cleared.
  image.ImageMirror[image::kLedModeByte] = 0x47;  // Sync, no mode: the kept entry is past its list
  FillLightingState(s, DeviceType::kI2C, image);
  EXPECT_EQ(s.type, LedType::kSync);
  EXPECT_EQ(s.entry, std::nullopt);

  // RGB: the strip position comes from the step time.
  image.ImageMirror[image::kLedModeByte] = 0x03;
  // 130 is the table's step time for strip position 4. Being above 50, it also gives speed level
  // 10.
  image.ImageMirror[image::kLedStepTime] = 130;
  // The high nibble 0xF reads as the fixed profile colour, replacing the kept 4.
  image.ImageMirror[image::kModeAndProfileColour] = 0xF0;
  FillLightingState(s, DeviceType::kI2C, image);
  EXPECT_EQ(s.entry, 3);
  EXPECT_EQ(s.rgbStripIndex, 4);
  EXPECT_EQ(s.strip.step, 4);
  EXPECT_EQ(s.speedLevel, 10);
  EXPECT_EQ(s.profileColour, kFixedProfileColour);
}

}  // namespace
}  // namespace orvane
