#pragma once
// The profile switches of the button tables and the engineer page's choices they carry: each
// profile's colour (cb_Profile1Color..cb_Profile3Color), the Profile Setting options
// (return to zero, adjust XY, change colour) and the offset. Changing any of them gives every
// button that switches to a profile the full switch code 07 g f e and sends both profiles.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "buttons/combination_settings.h"
#include "buttons/function_catalogue.h"
#include "device/device_link.h"
#include "image/device_types.h"
#include "image/image_layout.h"

namespace orvane {

inline constexpr std::uint16_t kDefaultSwitchOffset = 0x18;
inline constexpr std::uint16_t kLargestSwitchOffset = 0xFFF;  // bits 11-8 in byte 2, the rest in byte 3

// The engineer page's choices, as plain values the screens take from their controls.
struct ProfileSettingChoices {
  bool returnToZero = false;  // cb_RTZ at "Enable"
  bool adjustXY = false;      // cb_AXY at "Enable"
  bool changeColour = false;  // cb_CC at "Enable"
  // The entry of each profile's colour list: 0..9 a colour, 10 the specified colour.
  std::array<int, kProfileCount> colourEntries{};
  std::uint16_t offset = kDefaultSwitchOffset;  // edt_OffSet, 0..0xFFF
  friend bool operator==(const ProfileSettingChoices&, const ProfileSettingChoices&) = default;
};

// The choices as a menu pick reads them, and back: what the catalogue context holds of them.
void UseProfileSettings(CodeBuildContext& build, const ProfileSettingChoices& choices);
ProfileSettingChoices ProfileSettingsOf(const CodeBuildContext& build);

// The offset edit holds hex digits (either case); empty reads as 0.
// The text it shows for what was typed: "FFF" in place of a value above 0xFFF, else the text.
std::string CorrectedOffsetText(std::string_view text);
// Its value, 0xFFF for anything above; nothing for a text that is not hex digits.
std::optional<std::uint16_t> OffsetOfText(std::string_view text);
// The text that shows an offset: upper-case hex digits without leading zeros, empty for 0.
std::string OffsetText(std::uint16_t offset);

// The switch to profile 0..2 with every choice, as a combination key gets it from the menu:
// 07, 0x80 + profile + 0x40 return to zero + 0x20 adjust XY + 0x10 change colour, the
// profile's colour value + bits 11-8 of the offset, the offset's low byte. With sync
// lighting every profile carries the specified colour.
FunctionCode FullProfileSwitchCode(int profile, const ProfileSettingChoices& choices, LedType ledType);

// Every button of both profiles whose name is a profile switch's (`rule.profileSwitches`)
// gets the full code of the switch to that profile. Returns how many buttons were found.
int ApplyProfileSwitchCodes(Mirror& m, const ProfileSettingChoices& choices, LedType ledType,
                            const BothProfileNames& names, const RuleNames& rule);

// The whole change: the codes above, then both profile sections with the re-select, unless
// refreshing (the image copy still takes the codes). False when a transfer failed.
bool RewriteProfileSwitchCodes(DeviceLink& link, Mirror& m, const ProfileSettingChoices& choices,
                               LedType ledType, const BothProfileNames& names, const RuleNames& rule,
                               bool refreshing);

}  // namespace orvane
