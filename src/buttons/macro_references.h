#pragma once
// Buttons that point at the mouse's macros keep pointing at them when the macro area is
// rebuilt (a macro deleted moves the later ones): InitKeysParameters before the rebuild notes
// which buttons name a macro, RefreshKeysParameters after it points them at the new addresses.

#include <array>
#include <span>
#include <string>

#include "buttons/combination_settings.h"
#include "buttons/function_code.h"
#include "buttons/function_names.h"
#include "image/image_layout.h"

namespace orvane {

inline constexpr std::size_t kTrackedButtons = 2 * kProfileButtons;

// Profile 1 buttons 1..12, then profile 2 buttons 1..12.
struct MacroTracking {
  std::array<bool, kTrackedButtons> flagged{};
  std::array<std::string, kTrackedButtons> names{};
};
// Flags every button whose name is the name of one of the mouse's macros.
MacroTracking InitKeysParameters(const BothProfileNames& names, std::span<const DeviceMacroSlot> macros);
// Flagged buttons that still reference a macro get 10 + the new start address (4 hex digits) +
// 00 of the last macro of that name, or 00000000 when none is left. Returns whether any code
// changed (the caller then writes the profiles and the macro area unless refreshing).
bool RefreshKeysParameters(Mirror& m, MacroTracking& tracking, std::span<const DeviceMacroSlot> macros);
// The macro reference code of a device macro: 10 hh ll 00 (address big-endian).
FunctionCode MacroReferenceCode(const DeviceMacroSlot& macro);

}  // namespace orvane
