/*
 * Keeps profile buttons tied to the mouse's macros across a rewrite of the macro area.
 * TrackMacroBindings runs while the old tables still hold and records, for every button of both
 * profiles, the name of the macro its code references. RefreshMacroAddr later hands that record,
 * with the new slots, to RefreshKeysParameters.
 */
#include "macros/macro_bindings.h"

#include "buttons/button_assignment.h"

namespace orvane {
namespace {

constexpr int kProfiles[] = {kOfficeProfile, kGameProfile};

// The slot whose macro a code plays: a device macro reference to a present slot's address.
const DeviceMacroRecord* MacroOfCode(const FunctionCode& code, const DeviceMacroTables& tables) {
  // Only an exact reference counts: last byte 0x00, address big-endian in bytes 1 and 2, so 10 01
  // F0 00 points at 0x01F0.
  if (code.Category() != FunctionCategory::kMacroReference || code[3] != 0x00) return nullptr;
  const int address = (code[1] << 8) | code[2];
  for (const DeviceMacroRecord& r : tables.slots)
    if (r.Present() && r.address == address) return &r;
  return nullptr;
}

}  // namespace

MacroTracking TrackMacroBindings(const Mirror& m, const DeviceMacroTables& before) {
  BothProfileNames names;
  for (const int profile : kProfiles) {
    ProfileNames& table = profile == kOfficeProfile ? names.profile1 : names.profile2;
    for (int b = 1; b <= kProfileButtons; ++b)
      if (const DeviceMacroRecord* r = MacroOfCode(ButtonCode(m, profile, b), before))
        table[static_cast<std::size_t>(b - 1)] = r->Name();
  }
  const auto slots = DeviceMacroSlots(before);
  return InitKeysParameters(names, slots);
}

bool RefreshMacroAddr(Mirror& m, MacroTracking& tracking, const DeviceMacroTables& after) {
  const auto slots = DeviceMacroSlots(after);
  return RefreshKeysParameters(m, tracking, slots);
}

std::vector<ButtonRef> ButtonsBoundTo(const Mirror& m, const DeviceMacroTables& tables, std::size_t slot) {
  std::vector<ButtonRef> buttons;
  if (slot >= tables.slots.size() || !tables.slots[slot].Present()) return buttons;
  for (const int profile : kProfiles)
    for (int b = 1; b <= kProfileButtons; ++b)
      if (MacroOfCode(ButtonCode(m, profile, b), tables) == &tables.slots[slot]) buttons.push_back({profile, b});
  return buttons;
}

}  // namespace orvane
