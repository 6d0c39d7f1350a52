/*
 * Keeps three combination settings in the image mirror: a mode-switch method, the LED-mode
 * combination and the gun-key switch. They live in combination keys 2 and 4 and in byte 3, the
 * Combo Enable mask, of buttons found by caption through RuleNames, so BothProfileNames must
 * reflect the mirror's current codes. ClickCombinationToggle handles a toggle click: it checks the
 * shown profile has the needed button, flips CombinationChoices, rewrites the mirror through the
 * Apply functions and sends vendor and profile sections. ReadCombinationChoices derives the
 * choices from an image, and LookOfChoices turns them into toggle states.
 */
#include "buttons/combination_settings.h"

#include <algorithm>

#include "buttons/function_names.h"
#include "image/write_back.h"
#include "skin/language_table.h"

namespace orvane {
namespace {

constexpr int kLedModeToggle = 1;
constexpr int kGunKeyToggle = 8;
constexpr int kFirstMethodToggle = 2;  // toggles 2..7 choose methods 1..6
constexpr int kLastMethodToggle = 7;
constexpr int kComboKeyTwoButton = 2;  // the two-button combination: right key with a 0x02 button
constexpr int kComboKeyLongPress = 4;  // the long press: a 0x08 button held
constexpr std::uint8_t kLongPressMask = 0x08;
constexpr std::uint8_t kTwoButtonMask = 0x02;
constexpr FunctionCode kLedModeCode{0x0E, 0x00, 0x00, 0x00};
// The default code, the same one ButtonCode returns out of range; it empties a combination key.
constexpr FunctionCode kKeyOff{};

// A function the combination rules rewrite: the name it goes by, its code without a mask, and
// where its mask is kept.
struct MaskedButton {
  std::string RuleNames::*name;
  FunctionCode base;
  std::uint8_t ComboMasks::*mask;
};
// A rewrite stores base with byte 3 replaced, so any byte 2 the button had becomes 0. Reading
// finds these functions by name, not by these codes.
constexpr MaskedButton kMaskedButtons[] = {
    {&RuleNames::middle, {0x01, 0x04, 0x00, 0x00}, &ComboMasks::middle},
    {&RuleNames::backward, {0x01, 0x08, 0x00, 0x00}, &ComboMasks::backward},
    {&RuleNames::forward, {0x01, 0x10, 0x00, 0x00}, &ComboMasks::forward},
    {&RuleNames::dpiLoop, {0x09, 0x00, 0x00, 0x00}, &ComboMasks::dpiLoop},
    {&RuleNames::dpiUp, {0x09, 0x01, 0x00, 0x00}, &ComboMasks::dpiUp},
    {&RuleNames::dpiDown, {0x09, 0x02, 0x00, 0x00}, &ComboMasks::dpiDown},
};

// The mode-switch methods: which button gets which mask (the gun keys get the same one), and
// which combination key holds the switch to the game profile.
struct Method {
  std::uint8_t ComboMasks::*button;  // none for method 0
  std::uint8_t mask;
  int switchKey;  // 0: none
};
// The index is the method number. Methods 1..4 use the long press (mask 0x08, key 4), and methods
// 5 and 6 use the two-button combination (mask 0x02, key 2).
constexpr Method kMethods[kModeSwitchMethods] = {
    {nullptr, 0x00, 0},
    {&ComboMasks::middle, kLongPressMask, kComboKeyLongPress},
    {&ComboMasks::dpiLoop, kLongPressMask, kComboKeyLongPress},
    {&ComboMasks::dpiUp, kLongPressMask, kComboKeyLongPress},
    {&ComboMasks::dpiDown, kLongPressMask, kComboKeyLongPress},
    {&ComboMasks::backward, kTwoButtonMask, kComboKeyTwoButton},
    {&ComboMasks::forward, kTwoButtonMask, kComboKeyTwoButton},
};

bool IsMethod(int method) { return method >= 0 && method < kModeSwitchMethods; }
// True only for methods 5 and 6, the methods that claim combination key 2, which the LED-mode
// combination also uses.
bool UsesTwoButtonKey(int method) { return IsMethod(method) && kMethods[method].switchKey == kComboKeyTwoButton; }

// An empty rule name never matches, so a missing text cannot match empty captions.
bool Named(const std::string& name, const std::string& text) { return !text.empty() && name == text; }

// Runs `visit(profile, button, name)` over profile 1 then profile 2.
template <typename Visit>
void ForEachButton(const BothProfileNames& names, Visit visit) {
  for (const int p : {kOfficeProfile, kGameProfile}) {
    const ProfileNames& table = p == kOfficeProfile ? names.profile1 : names.profile2;
    for (int b = 1; b <= kProfileButtons; ++b) visit(p, b, table[static_cast<std::size_t>(b - 1)]);
  }
}

// Keeps bytes 0..2 and replaces byte 3, the Combo Enable mask.
FunctionCode WithMask(const FunctionCode& code, std::uint8_t mask) { return {code[0], code[1], code[2], mask}; }

// Rewrites the masked buttons of both profiles with `masks`, and the gun keys' byte 3.
void RewriteMaskedButtons(Mirror& m, const ComboMasks& masks, std::uint8_t gunMask,
                          const BothProfileNames& names, const RuleNames& rule) {
  ForEachButton(names, [&](int p, int b, const std::string& name) {
    // The first masked function whose name matches wins, and the return skips the gun-key test for
    // that button.
    for (const MaskedButton& f : kMaskedButtons) {
      if (Named(name, rule.*(f.name))) {
        // Every button of each masked function is rewritten from masks, whatever mask it held
        // before.
        StoreButtonCode(m, p, b, WithMask(f.base, masks.*(f.mask)));
        return;
      }
    }
    // Gun keys have no fixed base code, so their own bytes 0..2 are kept and only byte 3 changes.
    if (rule.IsGunKey(name)) StoreButtonCode(m, p, b, WithMask(ButtonCode(m, p, b), gunMask));
  });
}

void SetMethodPictures(ToggleLook& look, int method) {
  // Toggle t shows method t-1, so at most one method toggle is on, and method 0 turns all six off.
  // Example: method 3 turns on toggle 4.
  for (int t = kFirstMethodToggle; t <= kLastMethodToggle; ++t)
    look.on[static_cast<std::size_t>(t)] = method == t - 1;
}

// 07 D1: the switch to the game profile, with the specified colour and the offset.
FunctionCode GameSwitchCode(std::uint16_t offset) {
  // Byte 1 0xD1 sets the switch bit 0x80 and, by ProfileSwitchOptionsOf's reading, return to zero
  // (0x40) and change colour (0x10) but not adjust XY. The high nibble 0xF of byte 2 is the 15
  // that ColourNibble gives the specified colour. Example: offset 0x18 gives 07 D1 F0 18, and
  // ProfileSwitchOffset reads 0x18 back.
  return {0x07, 0xD1, static_cast<std::uint8_t>(0xF0 | ((offset >> 8) & 0x0F)),
          static_cast<std::uint8_t>(offset & 0xFF)};
}

// The vendor section, then the profiles for mice that hold an image, then the re-select.
bool WriteVendorThenProfiles(DeviceLink& link, Mirror& m, DeviceType icType) {
  const bool vendor = WriteVendorSection(link, m);
  // The profile write sits left of &&, so a failed vendor write does not skip it and the result
  // shows either failure. When HasConfigImage is false, only the re-select follows the vendor
  // section.
  if (HasConfigImage(icType)) return WriteProfileSections(link, m) && vendor;
  return ReselectAfterProfileWrite(link, m) && vendor;
}

// The vendor section, then both profiles with the re-select, whatever the controller type;
// nothing while refreshing.
bool WriteVendorAndProfiles(DeviceLink& link, Mirror& m, bool refreshing) {
  if (refreshing) return true;
  const bool vendor = WriteVendorSection(link, m);
  return WriteProfileSections(link, m) && vendor;
}

int ColourNibble(int colourEntry) {
  // Entries 0..9 are their own nibble and entry 10 maps to 15; any other entry becomes 0.
  if (colourEntry == 10) return 15;  // the specified colour
  return colourEntry >= 0 && colourEntry <= 9 ? colourEntry : 0;
}

}  // namespace

RuleNames RuleNames::From(const LanguageTable& language) {
  RuleNames r;
  // Buttons are matched by comparing their captions with these texts, so a function whose caption
  // differs from its text here is not found.
  r.leftKey = language.Text(210);
  r.middle = language.Text(212);
  r.backward = language.Text(213);
  r.forward = language.Text(214);
  r.dpiLoop = language.Text(221);
  r.dpiUp = language.Text(222);
  r.dpiDown = language.Text(223);
  r.ledMode = language.Text(261);
  for (std::size_t g = 0; g < r.guns.size(); ++g) r.guns[g] = language.Text(600 + static_cast<int>(g));
  for (std::size_t p = 0; p < r.profileSwitches.size(); ++p)
    r.profileSwitches[p] = language.Text(251 + static_cast<int>(p));
  return r;
}

bool RuleNames::IsGunKey(std::string_view name) const {
  // Empty names are never gun keys, so buttons without a caption are left alone.
  if (name.empty()) return false;
  if (std::find(guns.begin(), guns.end(), name) != guns.end()) return true;
  // Fire-macro file entries count as gun keys too, so their byte 3 follows the gun-key mask.
  for (int n = 1; n <= static_cast<int>(kFireMacroFileEntryCount); ++n)
    if (name == FireMacroFileEntryName(n)) return true;
  return false;
}

BothProfileNames NamesOfBothProfiles(const Mirror& m, CodeNameContext& naming) {
  return {ProfileButtonNames(m, kOfficeProfile, naming), ProfileButtonNames(m, kGameProfile, naming)};
}

void ApplyComboEnable(Mirror& m, const ComboMasks& masks, std::uint8_t gunMask,
                      const BothProfileNames& names, const RuleNames& rule) {
  // Only rewrites buttons: combination keys are not touched and nothing is sent.
  RewriteMaskedButtons(m, masks, gunMask, names, rule);
}

std::uint8_t ComboEnableMask(int entry) {
  // Entry n is bit n-1: entry 2 gives 0x02 (two-button) and entry 4 gives 0x08 (long press).
  // Outside 1..8 the mask is 0.
  return entry >= 1 && entry <= 8 ? static_cast<std::uint8_t>(1u << (entry - 1)) : 0;
}

int ComboEnableEntry(std::uint8_t mask) {
  // The inverse for masks with exactly one bit set; 0 and masks with several bits give entry 0.
  for (int entry = 1; entry <= 8; ++entry)
    if (ComboEnableMask(entry) == mask) return entry;
  return 0;
}

MethodMasks MasksOfMethod(int method) {
  MethodMasks masks;
  // Method 0 has no button and an out-of-range method has nothing, so both return masks as
  // MethodMasks starts.
  if (!IsMethod(method) || !kMethods[method].button) return masks;
  masks.buttons.*(kMethods[method].button) = kMethods[method].mask;
  // Gun keys share the method's mask. Example: method 5 sets backward and gunKeys to 0x02.
  masks.gunKeys = kMethods[method].mask;
  return masks;
}

MethodMasks ComboEnableMasksOf(const CombinationChoices& choices) {
  MethodMasks masks = MasksOfMethod(choices.modeSwitchMethod);
  // The LED-mode combination puts the two-button mask on back buttons, which under method 5 is the
  // same value.
  if (choices.ledModeCombination == 1) masks.buttons.backward = kTwoButtonMask;
  if (!choices.gunKeySwitch) masks.gunKeys = 0;
  return masks;
}

ToggleLook ApplyModeSwitchMethod(Mirror& m, int method, bool gunKeySwitch, std::uint16_t offset,
                                 int ledModeCombination, const BothProfileNames& names,
                                 const RuleNames& rule) {
  ToggleLook look;
  // An out-of-range method leaves the mirror untouched and returns a default look.
  if (!IsMethod(method)) return look;
  SetMethodPictures(look, method);
  MethodMasks masks = MasksOfMethod(method);
  const int switchKey = kMethods[method].switchKey;
  // Key 2 holds only one function, so the LED combination survives only when the method does not
  // need key 2. Example: with LED on, method 6 clears it and key 2 gets the switch, while method 1
  // keeps it and key 4 gets the switch.
  const bool ledKept = ledModeCombination == 1 && !UsesTwoButtonKey(method);
  if (ledModeCombination == 1 && !ledKept) {
    look.ledModeCombinationCleared = true;
    look.on[kLedModeToggle] = false;
  }
  // Key 2 belongs to the two-button switch or to the LED-mode combination, key 4 to the long press.
  StoreComboKeyCode(m, kComboKeyTwoButton,
                    switchKey == kComboKeyTwoButton ? GameSwitchCode(offset) : ledKept ? kLedModeCode : kKeyOff);
  StoreComboKeyCode(m, kComboKeyLongPress, switchKey == kComboKeyLongPress ? GameSwitchCode(offset) : kKeyOff);
  // MasksOfMethod knows nothing of the LED combination, so its mask is added here. With ledKept
  // the method never uses backward, so nothing is overwritten.
  if (ledKept) masks.buttons.backward = kTwoButtonMask;
  // Gun keys get the method's mask only while the gun-key switch is on; otherwise they get 0.
  RewriteMaskedButtons(m, masks.buttons, gunKeySwitch ? masks.gunKeys : 0, names, rule);
  return look;
}

bool WriteModeSwitchMethod(DeviceLink& link, Mirror& m, DeviceType icType, bool refreshing) {
  if (refreshing) return true;
  return WriteVendorThenProfiles(link, m, icType);
}

ToggleLook ApplyLedModeCombination(Mirror& m, int entry, int& modeSwitchMethod,
                                   const BothProfileNames& names, const RuleNames& rule) {
  ToggleLook look;
  const bool on = entry == 1;
  look.on[kLedModeToggle] = on;
  std::uint8_t backMask = 0;
  if (on) {
    // Turning LED on takes key 2 from a two-button method. The caller's modeSwitchMethod becomes
    // kNoModeSwitch and all method toggles go off.
    if (UsesTwoButtonKey(modeSwitchMethod)) {
      modeSwitchMethod = kNoModeSwitch;
      SetMethodPictures(look, kNoModeSwitch);
    }
    StoreComboKeyCode(m, kComboKeyTwoButton, kLedModeCode);
    backMask = kTwoButtonMask;
  } else {
    // A two-button mode switch owns key 2 and its back buttons' mask: leave them to it.
    if (!UsesTwoButtonKey(modeSwitchMethod)) StoreComboKeyCode(m, kComboKeyTwoButton, kKeyOff);
    // Back buttons return to the method's mask, which is 0x02 under method 5.
    backMask = MasksOfMethod(modeSwitchMethod).buttons.backward;
  }
  ForEachButton(names, [&](int p, int b, const std::string& name) {
    // Every back button becomes the plain back code 01 08 00 with this mask, whatever bytes 2 and
    // 3 held.
    if (Named(name, rule.backward)) StoreButtonCode(m, p, b, {0x01, 0x08, 0x00, backMask});
  });
  return look;
}

ToggleClick SetLedModeCombination(DeviceLink& link, Mirror& m, int entry, int& modeSwitchMethod,
                                  const BothProfileNames& names, const RuleNames& rule, bool refreshing) {
  ToggleClick change;
  change.look = ApplyLedModeCombination(m, entry, modeSwitchMethod, names, rule);
  // Sends the vendor section and then both profile sections whatever the controller type, unlike
  // WriteModeSwitchMethod.
  change.sent = WriteVendorAndProfiles(link, m, refreshing);
  return change;
}

void ApplyGunKeySwitch(Mirror& m, bool on, int method, const ProfileNames& gameNames,
                       const RuleNames& rule) {
  // Even with the switch on, the mask depends on the method: method 0 gives 0, so gun keys stay
  // unmasked without a method.
  const std::uint8_t mask = on ? MasksOfMethod(method).gunKeys : 0;
  // Only profile 2's gun keys change here, whereas RewriteMaskedButtons rewrites both profiles.
  for (int b = 1; b <= kProfileButtons; ++b)
    if (rule.IsGunKey(gameNames[static_cast<std::size_t>(b - 1)]))
      StoreButtonCode(m, kGameProfile, b, WithMask(ButtonCode(m, kGameProfile, b), mask));
}

bool WriteGunKeySwitch(DeviceLink& link, Mirror& m, bool refreshing) {
  return WriteVendorAndProfiles(link, m, refreshing);
}

bool ToggleHasRequiredButton(int toggle, const ProfileNames& shown, int shownProfile,
                             const RuleNames& rule) {
  // The button each toggle needs, toggles 1..7.
  static constexpr std::string RuleNames::*kRequired[] = {
      &RuleNames::backward, &RuleNames::middle,   &RuleNames::dpiLoop, &RuleNames::dpiUp,
      &RuleNames::dpiDown,  &RuleNames::backward, &RuleNames::forward,
  };
  const auto has = [&](auto match) { return std::any_of(shown.begin(), shown.end(), match); };
  // The gun toggle needs the game profile on screen with a gun key among its captions. Like the
  // other toggles, it looks only at the shown profile.
  if (toggle == kGunKeyToggle)
    return shownProfile == kGameProfile && has([&](const std::string& n) { return rule.IsGunKey(n); });
  // Out-of-range toggles never have their button, so ClickCombinationToggle ignores them.
  if (toggle < 1 || toggle > kLastMethodToggle) return false;
  // Example: toggle 1 (LED mode) and toggle 6 (method 5) both need a back button, and toggle 7
  // needs a forward one.
  const std::string& needed = rule.*kRequired[toggle - 1];
  return has([&](const std::string& n) { return Named(n, needed); });
}

CombinationChoices ToggledChoices(int toggle, const CombinationChoices& current) {
  CombinationChoices next = current;
  // Any ledModeCombination other than 1 counts as off and turns on. Clicking the active method's
  // toggle turns it off. Example: toggle 4 gives method 0 while method 3 is active, and method 3
  // while method 1 is.
  if (toggle == kLedModeToggle) next.ledModeCombination = current.ledModeCombination == 1 ? 0 : 1;
  else if (toggle == kGunKeyToggle) next.gunKeySwitch = !current.gunKeySwitch;
  else if (toggle >= kFirstMethodToggle && toggle <= kLastMethodToggle)
    next.modeSwitchMethod = current.modeSwitchMethod == toggle - 1 ? kNoModeSwitch : toggle - 1;
  return next;
}

std::optional<ToggleClick> ClickCombinationToggle(DeviceLink& link, Mirror& m, int toggle,
                                                  CombinationChoices& choices,
                                                  const BothProfileNames& names, int shownProfile,
                                                  const RuleNames& rule, std::uint16_t offset,
                                                  DeviceType icType, bool refreshing) {
  const ProfileNames& shown = shownProfile == kGameProfile ? names.profile2 : names.profile1;
  // When the needed button is missing, choices, mirror and mouse all stay as they were.
  if (!ToggleHasRequiredButton(toggle, shown, shownProfile, rule)) return std::nullopt;
  // choices is updated first, because the Apply functions take the new values.
  choices = ToggledChoices(toggle, choices);
  ToggleClick click;
  if (toggle == kLedModeToggle) {
    // modeSwitchMethod is passed by reference, so an LED click can clear the method in choices.
    click = SetLedModeCombination(link, m, choices.ledModeCombination, choices.modeSwitchMethod, names, rule,
                                  refreshing);
  } else if (toggle == kGunKeyToggle) {
    ApplyGunKeySwitch(m, choices.gunKeySwitch, choices.modeSwitchMethod, names.profile2, rule);
    // This look sets only the gun toggle; its other entries keep ToggleLook's defaults.
    click.look.on[kGunKeyToggle] = choices.gunKeySwitch;
    click.sent = WriteGunKeySwitch(link, m, refreshing);
  } else {
    click.look = ApplyModeSwitchMethod(m, choices.modeSwitchMethod, choices.gunKeySwitch, offset,
                                       choices.ledModeCombination, names, rule);
    // Keeps choices in step when a two-button method took key 2 from the LED combination.
    if (click.look.ledModeCombinationCleared) choices.ledModeCombination = 0;
    click.sent = WriteModeSwitchMethod(link, m, icType, refreshing);
  }
  return click;
}

CombinationChoices ReadCombinationChoices(const Mirror& m, const BothProfileNames& names,
                                          const std::string& comboKey2Name, const RuleNames& rule) {
  CombinationChoices c;
  // Byte 3 of every button the rules find by name, and of the last gun key.
  bool backTwo = false;
  std::optional<std::uint8_t> lastGunMask;
  ComboMasks seen{};  // the masks found, ORed together per function
  ForEachButton(names, [&](int p, int b, const std::string& name) {
    // Byte 3 of each button is its Combo Enable mask.
    const std::uint8_t mask = ButtonCode(m, p, b)[3];
    for (const MaskedButton& f : kMaskedButtons)
      if (Named(name, rule.*(f.name))) seen.*(f.mask) |= mask;
    // Only an exact 0x02 on a back button counts here, not the ORed masks.
    if (Named(name, rule.backward) && mask == kTwoButtonMask) backTwo = true;
    // Overwritten at each gun key, so the last one in the order profile 1 then 2, buttons 1..12,
    // decides.
    if (rule.IsGunKey(name)) lastGunMask = mask;
  });
  // Both conditions are required: a back button with 0x02 and key 2's caption equal to the
  // LED-mode name. Method 5 also puts 0x02 on back buttons, but its key 2 holds a switch.
  c.ledModeCombination = backTwo && Named(comboKey2Name, rule.ledMode) ? 1 : 0;

  const auto isSwitch = [&](int key) {
    const FunctionCode code = ComboKeyCode(m, key);
    return code[0] == 0x07 && (code[1] & 0x80) != 0;
  };
  // The loop starts at 1 because method 0 has no member to dereference. The first method whose key
  // holds a profile switch and whose function carries its mask bit wins. Example: key 4 holding 07
  // D1 F0 18 with a middle button at 0x08 gives method 1; if only a DPI-loop button has 0x08, it
  // gives method 2.
  for (int method = 1; method < kModeSwitchMethods && c.modeSwitchMethod == kNoModeSwitch; ++method) {
    const Method& mt = kMethods[method];
    if (isSwitch(mt.switchKey) && (seen.*(mt.button) & mt.mask)) c.modeSwitchMethod = method;
  }
  // On only when a method was found and the last gun key's mask equals that method's gun mask.
  c.gunKeySwitch = c.modeSwitchMethod != kNoModeSwitch && lastGunMask &&
                   *lastGunMask == MasksOfMethod(c.modeSwitchMethod).gunKeys;
  return c;
}

ToggleLook LookOfChoices(const CombinationChoices& choices) {
  ToggleLook look;
  look.on[kLedModeToggle] = choices.ledModeCombination == 1;
  SetMethodPictures(look, choices.modeSwitchMethod);
  look.on[kGunKeyToggle] = choices.gunKeySwitch;
  return look;
}

std::array<ByteWrite, 5> CurrentProfileWrites(int profileIndex, int colourEntry, bool beEnable,
                                              bool gdEnable, int buttonEffect, std::uint8_t offset) {
  // Keeps the low eight bits of each value for its byte write.
  const auto byte = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
  // Index 1 is the game profile; every other index is treated as the office profile.
  const bool game = profileIndex == 1;
  int effect = beEnable ? buttonEffect : 0;
  // The extra 4 is added only in the game profile with both enables. Example: buttonEffect 2 gives
  // 6 there, 2 in the office profile, and 0 whenever beEnable is false.
  if (game && beEnable && gdEnable) effect += 4;
  // The mode-and-colour byte holds the profile index in the low nibble and the colour in the high
  // nibble. Example: index 1 with colour entry 10 gives 1 + 16*15 = 0xF1. The offset byte is
  // written only for the game profile.
  return {{
      {static_cast<std::uint8_t>(image::kModeAndProfileColour),
       byte((profileIndex & 0x0F) + 16 * ColourNibble(colourEntry))},
      {static_cast<std::uint8_t>(image::kButtonEffect), byte(effect)},
      {static_cast<std::uint8_t>(image::kModeByte), byte(game ? 15 : 0)},
      {static_cast<std::uint8_t>(image::kUserReserved169), 0},
      {static_cast<std::uint8_t>(image::kOffsetValue), game ? offset : std::uint8_t{0}},
  }};
}

}  // namespace orvane
