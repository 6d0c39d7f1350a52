#pragma once
// The operations on the mouse's macros: adding a library macro to the mouse, deleting one,
// saving the buttons and the macro area to the mouse, importing an area file, and binding a
// button to a macro. Each works on the session's image copy (the 656-byte macro block and the
// profiles) and sends what changed; the screens are asked to rebuild their lists of the
// mouse's macros whenever the area changed.
//
// Mice whose controller keeps no configuration image (Flash) have no macro area: every
// operation here then does nothing.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "buttons/button_assignment.h"
#include "device/mouse_session.h"
#include "macros/device_macro_area.h"
#include "macros/macro_bindings.h"
#include "macros/macro_library.h"

namespace orvane {

namespace message {
inline constexpr int kMacroTooLong = 103;  // "Macro bin length out of range"
inline constexpr int kMacroExists = 106;   // "This macro already exists"
}  // namespace message

enum class MouseMacroResult {
  kDone,
  kNoMacroArea,     // the mouse has no macro area: nothing happened
  kNoSuchMacro,     // no macro in that slot
  kExists,          // the mouse holds a macro of that name: "This macro already exists" shown
  kMouseFull,       // the mouse holds 15 macros
  kTooLong,         // the records would pass 512 bytes: "Macro bin length out of range" shown
  kBadMacro,        // a body without an end, or a name the mouse's list would end at
  kNotAMacroFile,   // an empty area file
  kFileError,       // the area file could not be read
  kLeftKeyKept,     // binding refused: the button is its profile's only Left Key
};

struct MouseMacroOutcome {
  MouseMacroResult result = MouseMacroResult::kDone;
  bool sent = false;  // every transfer went out (only for kDone)
};

// The mouse's macros as the image copy holds them.
DeviceMacroTables MouseMacros(const ImageState& state);

// Btn_AddMacro: the library macro of `librarySlot` becomes the mouse's last macro, then the
// save (SaveMacrosToMouse). Refused with the area byte for byte as it was: kExists, kMouseFull,
// kTooLong, kBadMacro.
MouseMacroOutcome AddMacroToMouse(MouseSession& session, const MacroLibrary& library, std::size_t librarySlot);

// Btn_DelMacro: the macro of `slot` leaves the area, the later ones move down, the buttons
// follow their macros (a button whose macro is gone gets Key Off), then the save.
MouseMacroOutcome DeleteMacroFromMouse(MouseSession& session, std::size_t slot);

// Btn_SaveMacroClick: RefreshMacroAddr with `tracking` (taken by TrackMacroBindings before the
// area changed), then both profile sections (fresh checksums, one block write of the 98 bytes
// at 192; when a button moved to another macro address the user section is read back and the
// profile re-selected, as after an assignment, so the mouse takes up the new addresses) and the
// 656-byte macro block in two block writes of 328 bytes at 496 and 824. The block carries the
// patch header as the tool holds it now (1008..1023) and the patch code bytes as read. The
// device watch rests and the input blockers and the busy window are shown meanwhile. True when
// every transfer went out.
bool SaveMacrosToMouse(MouseSession& session, MacroTracking& tracking);

// Btn_ImportBaseMacro: the area file's first 512 bytes (as many as it holds) become the macro
// area; the buttons follow their macros by name; then the block goes to the mouse (and both
// profiles when a button changed). The file's bytes past the area (a patch header and code of
// whichever mouse it was taken from) are not taken: the mouse keeps its own.
MouseMacroOutcome ImportMacroArea(MouseSession& session, const std::string& path, std::string& error);

// LB_NameClick without the screens: button `button` of `profile` plays the mouse's macro of
// `slot` (10 hh ll 00), then both profiles are written (unless the screens are being filled).
// `captions` are the profile's button names: the only Left Key keeps its function.
MouseMacroOutcome BindMouseMacro(MouseSession& session, int profile, int button, std::size_t slot,
                                 const ProfileNames& captions, std::string_view leftKeyName);

}  // namespace orvane
