// Arbitrary lighting bytes of an image (42, 56, 164, 165 and the patch header 1008..1023)
// under every controller and lighting type, decoded as the lighting screens decode them: no
// crash, every result in its range, and what the writes would put back reads the same again.
//
// Input: byte 0 the controller type, byte 1 the type shown before, then 42, 56, 164, 165 and
// the 16 header bytes; missing bytes are 0.

#include <array>
#include <cstddef>
#include <cstdint>

#include "pointer/lighting_modes.h"
#include "pointer/lighting_settings.h"

namespace {

using namespace orvane;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

void CheckStrip(const StripSettings& s) {
  Check(InRange(s.step, 0, kStripSteps - 1));
  Check(InRange(s.mcuLedCount, kMcuLedCountMin, kMcuLedCountMax));
  Check(InRange(s.bmrLedCount, kBmrLedCountMin, kBmrLedCountMax));
  Check(InRange(s.cpiLed, 0, kCpiLedNoNumber));
  Check(InRange(s.breathStep, 0, kBreathStepMax));
}

void CheckType(LedType type, std::uint8_t byte42, std::uint8_t byte165, const PatchHeader& header) {
  const LedTypeRow& row = LedTypeRowOf(type);
  const ModeChecks checks = ChecksOfEnableMask(type, byte42);
  const auto list = ModeList(type, checks);
  Check(static_cast<int>(list.size()) == row.listEntries);
  // The mask the boxes would send reads back as the same boxes.
  const std::uint8_t mask = EnableMaskOf(type, checks);
  Check(EnableMaskOf(type, ChecksOfEnableMask(type, mask)) == mask);
  if (const auto first = FirstModeEntry(list)) Check(InRange(*first, 0, row.listEntries - 1) && list[static_cast<std::size_t>(*first)]);

  const auto entry = EntryOfModeByte(type, byte165);
  const int tile = TileOfModeByte(type, byte165);
  Check(InRange(tile, 0, row.listEntries));
  Check(entry ? tile == *entry + 1 : tile == 0);
  if (entry) Check((LedModeCode(type, *entry) & 0x0F) == (byte165 & 0x0F));
  for (int t = 0; t <= kLightingModePositions + 1; ++t) {
    const std::uint8_t sent = ModeByteOfTile(type, byte165, t);
    Check((sent & 0xF0) == (byte165 & 0xF0));
    if (InRange(t, 1, row.listEntries)) Check(TileOfModeByte(type, sent) == t);
    else Check(sent == byte165);
    (void)TileShown(type, checks, t);
  }

  const StripSettings strip = StripOfHeader(type, header);
  CheckStrip(strip);
  PatchHeader again = header;
  PutStrip(type, strip, again);
  Check(StripOfHeader(type, again) == strip);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, 22> in{};
  for (std::size_t i = 0; i < in.size() && i < size; ++i) in[i] = data[i];
  const auto icType = static_cast<DeviceType>(in[0] % 4);
  const auto previous = static_cast<LedType>(in[1] % 5);
  const std::uint8_t byte42 = in[2], byte56 = in[3], byte164 = in[4], byte165 = in[5];
  PatchHeader header{};
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = in[6 + i];

  for (const LedType type : {LedType::kNone, LedType::kRGB, LedType::kSync, LedType::kMCULED, LedType::kBMRLED})
    CheckType(type, byte42, byte165, header);

  ImageState image;
  image.ImageMirror[42] = byte42;
  image.ImageMirror[56] = byte56;
  image.ImageMirror[164] = byte164;
  image.ImageMirror[165] = byte165;
  image.patchHeader = header;
  LightingScreenState state;
  state.type = previous;
  state.entry = static_cast<int>(in[1]) - 128;  // whatever the screens showed before
  FillLightingState(state, icType, image);
  const int entries = LedTypeRowOf(state.type).listEntries;
  if (state.entry) Check(InRange(*state.entry, 0, entries - 1));
  Check(InRange(state.tile, 0, entries));
  Check(InRange(state.speedLevel, 1, kSpeedLevels));
  Check(InRange(state.rgbStripIndex, 0, kStripSteps - 1));
  Check(state.stepTime == byte56);
  CheckStrip(state.strip);
  Check(InRange(state.profileColour, 0, kFixedProfileColour));
  for (const int v : state.breathing) Check(InRange(v, 0, 65535));
  Check(state.type != LedType::kNone || previous == LedType::kNone);
  return 0;
}
