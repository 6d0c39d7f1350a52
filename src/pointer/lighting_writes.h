#pragma once
// What each lighting control sends to the mouse. Every byte of the vendor and user sections
// goes through WriteField / WriteFieldBytes, so the image copy follows each write and the
// section checksums on the mouse stay sound; the strip of MCU and BMR LEDs goes as the whole
// patch header. All return false when a transfer failed, and false with nothing sent for a
// choice that names no mode (a "------" entry, an entry past the list, a tile the type does
// not have or does not show, a value outside its range where nothing sensible can be sent).

#include <cstdint>

#include "device/device_link.h"
#include "image/image_state.h"
#include "pointer/dpi_levels.h"
#include "pointer/lighting_modes.h"
#include "pointer/lighting_settings.h"

namespace orvane {

// ---- Modes ----

// Byte 42 = EnableMaskOf(type, checks).
bool SendModeEnables(DeviceLink& link, Mirror& m, LedType type, const ModeChecks& checks);
// Byte 165 = LedModeCode(type, entry); an entry past the type's list sends nothing.
bool SendLedModeEntry(DeviceLink& link, Mirror& m, LedType type, int entry);
// The same for a choice in the list the boxes give: a "------" entry sends nothing.
bool SendLedModeEntry(DeviceLink& link, Mirror& m, LedType type, const ModeChecks& checks, int entry);
// A tile click: byte 165 = (the copy's byte 165 AND 0xF0) OR m (see ModeByteOfTile); a tile the
// type does not have (outside 1..7, Sync 4..7) sends nothing.
bool SendLedModeTile(DeviceLink& link, Mirror& m, LedType type, int tile);
// The same for a tile the boxes must show: a hidden tile sends nothing.
bool SendLedModeTile(DeviceLink& link, Mirror& m, LedType type, const ModeChecks& checks, int tile);
// A click on a mode box: the boxes become `checks`, byte 42 is rebuilt and sent; the chosen
// entry stays when it is still a name, otherwise the first name entry is chosen and its code
// sent (byte 165); when every entry is "------" nothing is chosen and nothing more is sent.
// `state` (type, checks, entry, tile) follows.
bool ChangeModeEnables(DeviceLink& link, Mirror& m, LightingScreenState& state, const ModeChecks& checks);
// A type change from the engineer page: all the type's boxes checked (RGB box 7 and Sync boxes
// 4..7 unchecked), the mask sent (42), then the type's default entry sent (165). Returns the new
// type, checks, entry and tile through `state`. kNone sends nothing.
bool SendLedType(DeviceLink& link, Mirror& m, LedType type, LightingScreenState& state);

// ---- Speed ----

// A bar click: byte 56 = 5 L. A level outside 1..10 sends nothing.
bool SendSpeedLevel(DeviceLink& link, Mirror& m, int level);
// The step-time edit: byte 56, clamped to 0..255.
bool SendStepTime(DeviceLink& link, Mirror& m, int stepTime);

// ---- Breathing ----

enum class BreathField { kLower, kUpper, kLowerTime, kUpperTime };  // 48, 50, 52, 54
// The value the edit shows: negative -> 0, above the bound -> the bound (65535; 4094 for the
// lower time).
int ClampBreathing(BreathField field, long long value);
// Two bytes, high first, of the clamped value.
bool SendBreathing(DeviceLink& link, Mirror& m, BreathField field, int value);

// ---- Colours ----

// Colour 1..10: the three bytes R, G, B at 57 + 3(n - 1) in one write.
bool SendLightingColour(DeviceLink& link, Mirror& m, int colour, Rgb rgb);
// One component (part 0 R, 1 G, 2 B) of colour 1..10, clamped to 0..255.
bool SendLightingColourPart(DeviceLink& link, Mirror& m, int colour, int part, int value);
// A colour picked from the dialog as the window sends it: each component that differs on its
// own (the number fields' writes), then the three bytes together.
bool SendPickedLightingColour(DeviceLink& link, Mirror& m, int colour, Rgb rgb);

// ---- Strip ----

// The strip settings of the type, with the busy window shown throughout:
//   MCULED: 1016..1017 and the checksum 1023, block write of 1008..1023, XData 0x07C4 = 1016,
//           0x07C5 = 1017, 0x07B4 = 0x30.
//   RGB:    byte 56 = RgbStripStepOfIndex(step) (and the vendor checksum).
//   BMRLED: 1016 one-hot, 1017, 1018, the checksum, block write 1008..1023, XData 0x07B4 = 0x30.
//   Sync:   has no strip; nothing is sent and the result is false.
bool SendStrip(DeviceLink& link, ImageState& image, LedType type, const StripSettings& strip);

// ---- Profile colour ----

// cb_ProfileColor entry 0..10: byte 164 with the colour nibble (0..9, 15 for entry 10) and its
// low nibble (the current profile) kept. An entry outside 0..10 sends nothing.
bool SendProfileColour(DeviceLink& link, Mirror& m, int entry);

}  // namespace orvane
