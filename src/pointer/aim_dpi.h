#pragma once
// The aim DPI: it lives only in the aim keys' codes (05, aim level - 1, 00, 00), so changing
// it rewrites every aim key of both profiles.

#include <optional>

#include "device/device_link.h"
#include "image/image_layout.h"

namespace orvane {

// The aim level (1-based) the aim keys of a profile (1 or 2) carry: the last aim key whose
// level byte is not 255; nothing when the profile has none.
std::optional<int> AimLevelOfProfile(const Mirror& m, int profile);

struct AimChange {
  int keys = 0;       // aim keys rewritten; 0 means none exists and nothing was sent
  bool sent = false;  // the profiles reached the mouse
};
// Every aim key of profile 1 and profile 2 takes `aimLevel` (1-based); when there was one,
// both profiles are written and the mouse re-selects its profile.
AimChange SettingAIMKey(DeviceLink& link, Mirror& m, int aimLevel);

}  // namespace orvane
