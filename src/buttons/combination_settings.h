#pragma once
// The mouse's built-in button combinations: the Combo Enable masks of the engineer page, the
// way the mouse switches between the office and the game profile, the LED-mode combination
// (Back + Right), the gun-key switch, the eight combination toggles of the key page that choose
// them, and the engineer page's current profile. The rules find buttons by their display names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "buttons/button_assignment.h"
#include "buttons/function_catalogue.h"
#include "device/device_link.h"
#include "image/device_types.h"
#include "image/image_layout.h"
#include "image/write_back.h"

namespace orvane {

class LanguageTable;

// The texts the rules look for, from the current language table.
struct RuleNames {
  static RuleNames From(const LanguageTable& language);
  std::string leftKey, middle, backward, forward, dpiLoop, dpiUp, dpiDown, ledMode;
  std::array<std::string, 7> guns;
  std::array<std::string, kProfileCount> profileSwitches;  // office, game, third mode
  bool IsGunKey(std::string_view name) const;  // a gun name or "Fire Macro1".."Fire Macro10"
};
struct BothProfileNames {
  ProfileNames profile1, profile2;
};
// The names of both profiles' buttons as naming gives them for the image's codes.
BothProfileNames NamesOfBothProfiles(const Mirror& m, CodeNameContext& naming);

// Combo Enable (cb_MidCom..cb_GunCom): every button of both profiles named middle, backward,
// forward, DPI loop, DPI up or DPI down gets its whole code rewritten with its mask in byte 3;
// a gun key keeps bytes 0..2 and gets gunMask.
void ApplyComboEnable(Mirror& m, const ComboMasks& masks, std::uint8_t gunMask,
                      const BothProfileNames& names, const RuleNames& rule);
inline constexpr const char* kComboEnableEntries[9] = {"0x00", "0x01", "0x02", "0x04", "0x08",
                                                      "0x10", "0x20", "0x40", "0x80"};
// The mask of a Combo Enable list entry 0..8; 0 for any other entry.
std::uint8_t ComboEnableMask(int entry);
// The entry that shows a mask; entry 0 ("0x00") for a mask of several bits.
int ComboEnableEntry(std::uint8_t mask);

// The ways the mouse switches between office and game profile (cb_ChangeFireFun).
inline constexpr int kNoModeSwitch = 0;
inline constexpr int kModeSwitchMethods = 7;  // entries 0..6
// The masks a mode-switch method gives the buttons, the gun keys' mask among them.
struct MethodMasks {
  ComboMasks buttons;
  std::uint8_t gunKeys = 0;
};
MethodMasks MasksOfMethod(int method);

// Which toggle pictures change, index 1..8 for the combination toggles (nullopt: unchanged).
struct ToggleLook {
  std::array<std::optional<bool>, 9> on{};
  bool ledModeCombinationCleared = false;  // cb_ChangeLEDModeFun was at 1 and is set back to 0
};

// The mode-switch method (cb_ChangeFireFun entry 0..6) applied to the image: masks,
// combination keys 2 and 4, button codes by display name. Methods 5 and 6 use combination key
// 2, which the LED-mode combination needs too, and clear that combination; the others keep it
// (key 2 stays LED Mode and the back buttons keep their mask). Method 0 shows toggles 2..7 off.
// An entry outside 0..6 changes nothing.
ToggleLook ApplyModeSwitchMethod(Mirror& m, int method, bool gunKeySwitch, std::uint16_t offset,
                                 int ledModeCombination, const BothProfileNames& names,
                                 const RuleNames& rule);
// Vendor checksum 163 + vendor section (0..163 in 3-byte writes); then for I2C and QL840 both
// profile sections; then for every type the re-select. Nothing while refreshing.
bool WriteModeSwitchMethod(DeviceLink& link, Mirror& m, DeviceType icType, bool refreshing);

// What a change of a combination choice shows and whether it reached the mouse.
struct ToggleClick {
  ToggleLook look;
  bool sent = true;  // false when a transfer failed
};

// The LED-mode combination (cb_ChangeLEDModeFun 0/1): combination key 2 (bytes 131..134) and
// every back button's code. Turning it on clears a mode-switch method 5 or 6 in
// `modeSwitchMethod`; turning it off leaves key 2 and the back buttons to such a method.
ToggleLook ApplyLedModeCombination(Mirror& m, int entry, int& modeSwitchMethod,
                                   const BothProfileNames& names, const RuleNames& rule);
// The whole change: the image as above, then (unless refreshing) the vendor section with its
// fresh checksum and both profile sections with the re-select.
ToggleClick SetLedModeCombination(DeviceLink& link, Mirror& m, int entry, int& modeSwitchMethod,
                                  const BothProfileNames& names, const RuleNames& rule, bool refreshing);

// The gun-key switch (cb_IsGunFireMode): every gun key of the game profile gets byte 3 = 0x08
// when on and the method is 1..4, 0x02 when on and 5 or 6, else 0x00.
void ApplyGunKeySwitch(Mirror& m, bool on, int method, const ProfileNames& gameNames,
                       const RuleNames& rule);
bool WriteGunKeySwitch(DeviceLink& link, Mirror& m, bool refreshing);  // vendor section and profiles

// Toggle k (1..8) acts only when the shown profile has the button it needs; toggle 8 only in
// the game profile (shownProfile 2).
bool ToggleHasRequiredButton(int toggle, const ProfileNames& shown, int shownProfile,
                             const RuleNames& rule);

// The three choices the toggles switch.
struct CombinationChoices {
  int ledModeCombination = 0;
  int modeSwitchMethod = 0;
  bool gunKeySwitch = false;
  friend bool operator==(const CombinationChoices&, const CombinationChoices&) = default;
};
// The toggle's effect on the stored choices: toggle 1 flips the LED combination 0<->1; toggles
// 2..7 set the method to entry toggle-1, or 0 when it already was that entry; toggle 8 flips
// the gun-key switch.
CombinationChoices ToggledChoices(int toggle, const CombinationChoices& current);

// A click on toggle k of the key page: nothing when the shown profile lacks the button the
// toggle needs (nullopt). Otherwise the choices change, the image follows and is written
// (unless refreshing); `sent` is false when a transfer failed.
std::optional<ToggleClick> ClickCombinationToggle(DeviceLink& link, Mirror& m, int toggle,
                                                  CombinationChoices& choices,
                                                  const BothProfileNames& names, int shownProfile,
                                                  const RuleNames& rule, std::uint16_t offset,
                                                  DeviceType icType, bool refreshing);

// When the image is shown: what the three stored choices are, so the toggle pictures follow
// them. LED combination = 1 exactly when some back button of either table has 02 in byte 3 and
// combination key 2 is named ledMode. The method is read back from where applying it left its
// marks: a profile switch in combination key 4 with the long-press mask 0x08 on a middle, DPI
// loop, DPI + or DPI - button gives 1..4 (the first of these in that order); a profile switch
// in key 2 with mask 0x02 on a back or forward button gives 5 or 6; anything else 0. The
// gun-key switch is on when the method is not 0 and the last gun key (profile 1, then 2)
// carries the method's gun-key mask.
CombinationChoices ReadCombinationChoices(const Mirror& m, const BothProfileNames& names,
                                          const std::string& comboKey2Name, const RuleNames& rule);

// The masks the buttons carry under the stored choices, which the Combo Enable lists show
// after a choice changed: the mode-switch method's, 0x02 on the back buttons while the
// LED-mode combination holds them, and the method's mask on the gun keys only while the gun-key
// switch is on.
MethodMasks ComboEnableMasksOf(const CombinationChoices& choices);

// The pictures of toggles 1..8 for the stored choices (toggle 8 on with the gun-key switch).
ToggleLook LookOfChoices(const CombinationChoices& choices);

// The engineer page's current-profile list cb_Profile (0 office, 1 game, 2 third) with
// cb_ProfileColor (0..10): the one-byte writes at 164, 167, 168, 169, 170.
std::array<ByteWrite, 5> CurrentProfileWrites(int profileIndex, int colourEntry, bool beEnable,
                                              bool gdEnable, int buttonEffect, std::uint8_t offset);

}  // namespace orvane
