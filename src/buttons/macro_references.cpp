/*
 * Keeps buttons pointing at the same named macro of the mouse while the macro area is rebuilt.
 * InitKeysParameters takes a snapshot of which tracked buttons, across both profiles, bear the
 * name of a used macro. RefreshKeysParameters, run after the rebuild, consumes those flags once.
 * It rereads each flagged button's code from the mirror and rewrites only those still holding a
 * device macro reference. Tracking indexes run through profile 1 and then profile 2, mapped back
 * by ProfileOf and ButtonOf.
 */
#include "buttons/macro_references.h"

namespace orvane {
namespace {

constexpr std::uint8_t kMacroReference = 0x10;
constexpr std::uint8_t kDeviceMacro = 0x00;  // byte 3 of a reference to one of the mouse's macros

// Tracked button i: its profile and button number.
int ProfileOf(std::size_t i) { return i < kProfileButtons ? kOfficeProfile : kGameProfile; }
// For example i = kProfileButtons + 2 is button 3 of the game profile.
int ButtonOf(std::size_t i) { return static_cast<int>(i % kProfileButtons) + 1; }

// A name alone does not make a reference: a key combination or a gun may be named like a macro.
bool IsDeviceMacroReference(const FunctionCode& code) {
  return code[0] == kMacroReference && code[3] == kDeviceMacro;
}

// A later slot overwrites an earlier match, so with duplicate names the last used slot wins.
const DeviceMacroSlot* LastMacroNamed(std::span<const DeviceMacroSlot> macros, const std::string& name) {
  const DeviceMacroSlot* found = nullptr;
  for (const DeviceMacroSlot& slot : macros)
    if (slot.used && slot.name == name) found = &slot;
  return found;
}

}  // namespace

MacroTracking InitKeysParameters(const BothProfileNames& names, std::span<const DeviceMacroSlot> macros) {
  MacroTracking tracking;
  for (std::size_t i = 0; i < kTrackedButtons; ++i) {
    const ProfileNames& table = ProfileOf(i) == kOfficeProfile ? names.profile1 : names.profile2;
    const std::string& name = table[i % kProfileButtons];
    // A button whose name matches no used macro stays unflagged and is never rewritten.
    if (name.empty() || !LastMacroNamed(macros, name)) continue;
    tracking.flagged[i] = true;
    tracking.names[i] = name;
  }
  return tracking;
}

bool RefreshKeysParameters(Mirror& m, MacroTracking& tracking, std::span<const DeviceMacroSlot> macros) {
  bool changed = false;
  for (std::size_t i = 0; i < kTrackedButtons; ++i) {
    if (!tracking.flagged[i]) continue;
    // The flag is cleared before any check, so a second refresh without a new InitKeysParameters
    // changes nothing.
    tracking.flagged[i] = false;
    const int profile = ProfileOf(i), button = ButtonOf(i);
    const FunctionCode before = ButtonCode(m, profile, button);
    // A button reassigned in the meantime to anything other than a device macro reference keeps
    // its code.
    if (!IsDeviceMacroReference(before)) continue;
    const DeviceMacroSlot* macro = LastMacroNamed(macros, tracking.names[i]);
    // When the macro is gone the button gets a default FunctionCode.
    const FunctionCode after = macro ? MacroReferenceCode(*macro) : FunctionCode{};
    if (after == before) continue;
    StoreButtonCode(m, profile, button, after);
    changed = true;
  }
  return changed;
}

FunctionCode MacroReferenceCode(const DeviceMacroSlot& macro) {
  // A macro at address 0x0120 gives 10 01 20 00.
  return {kMacroReference, static_cast<std::uint8_t>(macro.address >> 8),
          static_cast<std::uint8_t>(macro.address & 0xFF), kDeviceMacro};
}

}  // namespace orvane
