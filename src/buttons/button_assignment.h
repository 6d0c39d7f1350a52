#pragma once
// Giving a mouse button a function: the codes of the two profiles and the nine combination
// keys in the image, the key page's rule that the office profile keeps a left button, and the
// writes that take an assignment to the mouse.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "buttons/function_catalogue.h"
#include "buttons/function_code.h"
#include "buttons/function_names.h"
#include "device/device_link.h"
#include "image/image_layout.h"

namespace orvane {

inline constexpr int kProfileButtons = 12;
inline constexpr int kOfficeProfile = 1;
inline constexpr int kGameProfile = 2;
using ProfileNames = std::array<std::string, kProfileButtons>;  // display names of a profile's 12 buttons

constexpr bool IsProfileButton(int profile, int button) {
  return (profile == kOfficeProfile || profile == kGameProfile) && button >= 1 &&
         button <= kProfileButtons;
}
constexpr bool IsComboKey(int key) { return key >= 1 && key <= static_cast<int>(image::kComboKeyCount); }

// Where button 1..12 of profile 1 or 2 keeps its code.
std::size_t ButtonCodeOffset(int profile, int button);

// Outside the ranges a code reads as Key Off and storing it changes nothing.
FunctionCode ButtonCode(const Mirror& m, int profile, int button);  // profile 1 or 2, button 1..12
void StoreButtonCode(Mirror& m, int profile, int button, const FunctionCode& code);
FunctionCode ComboKeyCode(const Mirror& m, int key);  // key 1..9, image 127 + 4(key-1)
void StoreComboKeyCode(Mirror& m, int key, const FunctionCode& code);
// FunctionCodeName of each of the profile's 12 codes.
ProfileNames ProfileButtonNames(const Mirror& m, int profile, CodeNameContext& naming);
int CountNamed(const ProfileNames& names, std::string_view name);

// The key page pick (profile 1 or 2, button 1..12). `captions` are the 12 key-page captions of the shown profile; the caption
// of `button` becomes `caption`. Office profile (1): when no caption is then `leftKeyName`, the
// button's caption goes back to what it was (the left key it kept), the code is kept and
// kLeftKeyKept is returned. Otherwise (and always in the game profile, 2) the code is stored
// at the button's image offset and kStored returned.
enum class PickResult { kStored, kLeftKeyKept };
PickResult PickOnKeyPage(Mirror& m, ProfileNames& captions, int profile, int button,
                         const FunctionCode& code, const std::string& caption,
                         std::string_view leftKeyName);
// "User-defined" and macro picks do nothing when button `button` is the only caption named
// `leftKeyName`.
bool IsOnlyLeftKey(const ProfileNames& captions, int button, std::string_view leftKeyName);

// The write after every stored change: nothing is sent while `refreshing`; otherwise both
// profile sections with fresh checksums, then the re-select. False when a transfer failed.
bool WriteButtonProfiles(DeviceLink& link, Mirror& m, bool refreshing);
// The combination key's four bytes at once with the four-byte configuration write
// (40 05 01 offset b0 b1 b2 b3), then the vendor section's fresh checksum; nothing sent while
// refreshing.
bool WriteComboKey(DeviceLink& link, Mirror& m, int key, bool refreshing);

// ---- An assignment made without the screens (orvanectl assign) ----

// The offset the profile switches carry (bits 11-8 in byte 2, the low byte in byte 3): that of
// the first switch to a profile among the combination keys, 0x18 when there is none.
std::uint16_t ProfileSwitchOffset(const Mirror& m);

// The options the profile switches carry in byte 1 (0x40 return to zero, 0x20 adjust XY, 0x10
// change colour): those of the first switch to a profile among the combination keys, then among
// the buttons of profile 1 and 2; none set when there is no switch. A later rewrite of the
// switches keeps them.
struct ProfileSwitchOptions {
  bool returnToZero = false, adjustXY = false, changeColour = false;
  friend bool operator==(const ProfileSwitchOptions&, const ProfileSwitchOptions&) = default;
};
ProfileSwitchOptions ProfileSwitchOptionsOf(const Mirror& m);

// The settings a menu pick reads, as the screens show them once filled from the image: the
// fire keys (FireKeysOfImage), the aim level of `profile`'s aim keys, the Combo Enable masks
// that the buttons of each function carry (the last button wins, the other profile's first,
// then `profile`'s), each profile's colour and ProfileSwitchOffset.
CodeBuildContext BuildContextFromImage(const Mirror& m, int profile, DeviceType icType,
                                       bool gunDisplay, const CodeNameContext& naming);

// The code a function text stands for: eight upper-case hex digits, or the name of a menu
// entry as naming gives it for the code the entry builds (letter case ignored). Nothing, with
// `error`, for a malformed code or a name that is unknown or stands for several codes.
std::optional<FunctionCode> FunctionFromText(std::string_view text, const CodeBuildContext& build,
                                             const CodeNameContext& naming, std::string& error);

struct KeyAssignment {
  PickResult result = PickResult::kStored;
  FunctionCode before;  // the button's code before the pick
  FunctionCode after;   // and after it (the same when the left key was kept)
  std::string beforeName, afterName;
  bool sent = true;     // false when a transfer failed
};
// A key-page pick of `code` for `button` of `profile` with the captions the image gives, then
// the write when the code was stored. Nothing is sent when the office profile keeps its left key.
KeyAssignment AssignKeyPageButton(DeviceLink& link, Mirror& m, int profile, int button,
                                  const FunctionCode& code, CodeNameContext& naming,
                                  std::string_view leftKeyName, bool refreshing);

}  // namespace orvane
