/*
 * Turns each lighting control's choice into bytes written to the mouse. Every single-byte and
 * multi-byte field goes through WriteField, which keeps the mirror in step with the device. Checks
 * reject bad choices before anything is sent. ChangeModeEnables and SendLedType also update
 * LightingScreenState, so both pages can redraw from it. Strip settings go as the patch header
 * followed by XData writes, or as byte 56 for RGB strips. Chained results use `call && sent`, so
 * each write is still attempted after an earlier failure, and false means at least one failed.
 */
#include "pointer/lighting_writes.h"

#include <algorithm>
#include <array>

#include "image/image_layout.h"
#include "image/write_back.h"

namespace orvane {

namespace {

constexpr std::uint16_t kXDataStripStep = 0x07C4;
constexpr std::uint16_t kXDataStripControl = 0x07C5;
constexpr std::uint16_t kXDataStripReload = 0x07B4;
constexpr std::uint8_t kStripReload = 0x30;

// Each breathing field has a mirror offset and an upper bound used by ClampBreathing.
struct BreathRow {
  BreathField field;
  std::size_t offset;
  int bound;
};
constexpr BreathRow kBreathRows[] = {
    {BreathField::kLower, image::kBreathLower, 65535},
    {BreathField::kUpper, image::kBreathUpper, 65535},
    {BreathField::kLowerTime, image::kBreathLowerTime, 4094},
    {BreathField::kUpperTime, image::kBreathUpperTime, 65535},
};

const BreathRow& RowOf(BreathField field) {
  for (const BreathRow& row : kBreathRows)
    if (row.field == field) return row;
  // Reached only for a field missing from the table; all four enum values are present.
  return kBreathRows[0];
}

bool SendByte(DeviceLink& link, Mirror& m, std::size_t offset, int value) {
  // Example: 300 is sent as 255, and -1 as 0.
  const std::array<std::uint8_t, 1> byte{static_cast<std::uint8_t>(std::clamp(value, 0, 255))};
  return WriteField(link, m, offset, byte);
}

bool ValidColour(int colour) { return colour >= 1 && colour <= kLightingColourCount; }

bool EntryIsName(LedType type, const ModeChecks& checks, int entry) {
  const auto list = ModeList(type, checks);
  // ModeList entries without a value are "------" placeholders, which are never sent.
  return entry >= 0 && entry < static_cast<int>(list.size()) && list[static_cast<std::size_t>(entry)].has_value();
}

// The patch header with the strip, sent whole, then the XData bytes that make the mouse's
// LED controller take it up.
bool SendStripHeader(DeviceLink& link, ImageState& image, LedType type, const StripSettings& strip) {
  PutStrip(type, strip, image.patchHeader);
  bool sent = WritePatchHeader(link, image);
  if (type == LedType::kMCULED) {
    constexpr std::size_t kStep = image::kMcuLedSettings.first - image::kPatchHeader.first;
    // The MCU step and control bytes are taken from the header that PutStrip just updated.
    sent = link.XDataWrite(kXDataStripStep, image.patchHeader[kStep]) && sent;
    sent = link.XDataWrite(kXDataStripControl, image.patchHeader[kStep + 1]) && sent;
  }
  // The reload write comes last, after the header and the MCU bytes.
  return link.XDataWrite(kXDataStripReload, kStripReload) && sent;
}

}  // namespace

bool SendModeEnables(DeviceLink& link, Mirror& m, LedType type, const ModeChecks& checks) {
  return SendByte(link, m, image::kLightingModeMask, EnableMaskOf(type, checks));
}

bool SendLedModeEntry(DeviceLink& link, Mirror& m, LedType type, int entry) {
  // This bounds check guards LedModeCode against entries outside the type's list.
  if (entry < 0 || entry >= LedTypeRowOf(type).listEntries) return false;
  return SendByte(link, m, image::kLedModeByte, LedModeCode(type, entry));
}

bool SendLedModeEntry(DeviceLink& link, Mirror& m, LedType type, const ModeChecks& checks, int entry) {
  return EntryIsName(type, checks, entry) && SendLedModeEntry(link, m, type, entry);
}

bool SendLedModeTile(DeviceLink& link, Mirror& m, LedType type, int tile) {
  if (tile < 1 || tile > LedTypeRowOf(type).listEntries) return false;
  // The mirror's current byte 165 is passed in, so ModeByteOfTile can keep the bits it does not
  // replace.
  return SendByte(link, m, image::kLedModeByte, ModeByteOfTile(type, m[image::kLedModeByte], tile));
}

bool SendLedModeTile(DeviceLink& link, Mirror& m, LedType type, const ModeChecks& checks, int tile) {
  return TileShown(type, checks, tile) && SendLedModeTile(link, m, type, tile);
}

bool ChangeModeEnables(DeviceLink& link, Mirror& m, LightingScreenState& state, const ModeChecks& checks) {
  // The checks are stored even if the send fails, so the screen shows what the user clicked.
  state.checks = checks;
  bool sent = SendModeEnables(link, m, state.type, checks);
  if (state.entry && EntryIsName(state.type, checks, *state.entry)) return sent;
  state.entry = FirstModeEntry(ModeList(state.type, checks));
  // Tiles are 1-based: entry 2 gives tile 3, and no entry gives 0.
  state.tile = state.entry ? *state.entry + 1 : 0;
  if (state.entry) sent = SendLedModeEntry(link, m, state.type, *state.entry) && sent;
  return sent;
}

bool SendLedType(DeviceLink& link, Mirror& m, LedType type, LightingScreenState& state) {
  // kNone returns before `state` is touched.
  if (type == LedType::kNone) return false;
  const LedTypeRow& row = LedTypeRowOf(type);
  state.type = type;
  state.checks = {};
  std::fill_n(state.checks.begin(), row.checkBoxes, true);
  state.entry = row.defaultEntry;
  state.tile = row.defaultEntry + 1;
  // The mask is sent in its own statement first, so the entry is still sent when the mask write
  // fails.
  const bool mask = SendModeEnables(link, m, type, state.checks);
  return SendLedModeEntry(link, m, type, row.defaultEntry) && mask;
}

bool SendSpeedLevel(DeviceLink& link, Mirror& m, int level) {
  if (level < 1 || level > kSpeedLevels) return false;
  // Example: level 3 sends 15. The range check above means StepOfSpeedLevel's clamp never applies
  // here.
  return SendByte(link, m, image::kLedStepTime, StepOfSpeedLevel(level));
}

bool SendStepTime(DeviceLink& link, Mirror& m, int stepTime) {
  return SendByte(link, m, image::kLedStepTime, stepTime);
}

int ClampBreathing(BreathField field, long long value) {
  // Taking long long lets a parsed edit far past int range still clamp. Example: 70000 gives
  // 65535, and 5000 for the lower time gives 4094.
  return static_cast<int>(std::clamp<long long>(value, 0, RowOf(field).bound));
}

bool SendBreathing(DeviceLink& link, Mirror& m, BreathField field, int value) {
  const int v = ClampBreathing(field, value);
  // Big-endian order: 4094 is sent as 0x0F, 0xFE.
  const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xFF)};
  return WriteField(link, m, RowOf(field).offset, bytes);
}

bool SendLightingColour(DeviceLink& link, Mirror& m, int colour, Rgb rgb) {
  if (!ValidColour(colour)) return false;
  const std::array<std::uint8_t, 3> bytes{rgb.r, rgb.g, rgb.b};
  return WriteField(link, m, LightingColourOffset(colour), bytes);
}

bool SendLightingColourPart(DeviceLink& link, Mirror& m, int colour, int part, int value) {
  if (!ValidColour(colour) || part < 0 || part > 2) return false;
  return SendByte(link, m, LightingColourOffset(colour) + static_cast<std::size_t>(part), value);
}

bool SendPickedLightingColour(DeviceLink& link, Mirror& m, int colour, Rgb rgb) {
  if (!ValidColour(colour)) return false;
  const std::size_t at = LightingColourOffset(colour);
  const std::array<std::uint8_t, 3> parts{rgb.r, rgb.g, rgb.b};
  bool sent = true;
  for (int c = 0; c < 3; ++c) {
    const std::uint8_t v = parts[static_cast<std::size_t>(c)];
    // Each component is compared with the mirror before its own write, and only changed ones go
    // out one by one.
    if (m[at + static_cast<std::size_t>(c)] != v) sent = SendLightingColourPart(link, m, colour, c, v) && sent;
  }
  // The full triple is sent even if every component matched.
  return SendLightingColour(link, m, colour, rgb) && sent;
}

bool SendStrip(DeviceLink& link, ImageState& image, LedType type, const StripSettings& strip) {
  const LedType effective = LedTypeRowOf(type).type;
  // Sync is rejected before the busy window is shown, so no window is left open.
  if (effective == LedType::kSync) return false;
  BusyIndicator& busy = link.Busy();
  busy.ShowBusyWindow();
  const bool sent = effective == LedType::kRGB
                        ? SendByte(link, image.ImageMirror, image::kLedStepTime, RgbStripStepOfIndex(strip.step))
                        : SendStripHeader(link, image, effective, strip);
  busy.HideBusyWindow();
  return sent;
}

bool SendProfileColour(DeviceLink& link, Mirror& m, int entry) {
  if (entry < 0 || entry > kFixedProfileColour) return false;
  // Example: entry 10 puts nibble 15 in the high half, and the low nibble is kept from the mirror.
  return SendByte(link, m, image::kModeAndProfileColour, ProfileColourByte(m[image::kModeAndProfileColour], entry));
}

}  // namespace orvane
