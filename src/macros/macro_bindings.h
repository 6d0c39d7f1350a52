#pragma once
// Buttons bound to the mouse's macros follow the macros by name when the macro area is
// rewritten. Only macro references (10 hh ll 00) follow: a button whose function merely has a
// name that equals a macro's (a key combination "A+B", a gun) keeps its code.

#include <vector>

#include "buttons/macro_references.h"
#include "image/image_layout.h"
#include "macros/device_macro_area.h"

namespace orvane {

// Before a rewrite: the profile buttons (both profiles) whose code references a macro of
// `before`, with that macro's name.
MacroTracking TrackMacroBindings(const Mirror& m, const DeviceMacroTables& before);

// RefreshMacroAddr, after the rewrite: every tracked button gets the reference to the macro
// of its name in `after` (the last of that name), or Key Off (00 00 00 00) when that macro is
// gone. True when any code changed.
bool RefreshMacroAddr(Mirror& m, MacroTracking& tracking, const DeviceMacroTables& after);

// A profile button.
struct ButtonRef {
  int profile;  // 1 office, 2 game
  int button;   // 1..12
  friend bool operator==(const ButtonRef&, const ButtonRef&) = default;
};
// The buttons whose code references the macro in `slot`.
std::vector<ButtonRef> ButtonsBoundTo(const Mirror& m, const DeviceMacroTables& tables, std::size_t slot);

}  // namespace orvane
