/*
 * Builds full profile switch codes from the engineer page's choices and reads and writes the
 * offset edit's hex text. The codes come from the same catalogue lookup a menu pick uses, so the
 * two agree. ApplyProfileSwitchCodes finds buttons by name in rule.profileSwitches and stores
 * their codes into the mirror. RewriteProfileSwitchCodes then sends both profiles. The offset is
 * clamped to 0xFFF when it is read back and again when a code is built.
 */
#include "buttons/profile_switch_codes.h"

#include <algorithm>
#include <cctype>

#include "buttons/button_assignment.h"

namespace orvane {

namespace {

constexpr int kFirstProfileSwitchTag = 2300;  // Key_Profile1; Key_Profile2 and 3 follow
constexpr std::size_t kLargestOffsetDigits = 3;
// The text shown in place of any offset above the largest.
constexpr const char* kLargestOffsetText = "FFF";

bool IsHexText(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// The digits without the leading zeros, which say nothing.
std::string_view SignificantDigits(std::string_view text) {
  // An all-zero or empty text has no non-zero digit; find returns npos, the min clamps it to the
  // size, and the result is empty, read as 0.
  return text.substr(std::min(text.find_first_not_of('0'), text.size()));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Only reached for hex digits, so either case of A..F gives 10..15.
  return std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
}

}  // namespace

void UseProfileSettings(CodeBuildContext& build, const ProfileSettingChoices& choices) {
  build.returnToZero = choices.returnToZero;
  build.adjustXY = choices.adjustXY;
  build.changeColour = choices.changeColour;
  build.profileColourEntries = choices.colourEntries;
  // Copied unclamped; ProfileSettingsOf and FullProfileSwitchCode clamp it on the way out.
  build.offset = choices.offset;
}

ProfileSettingChoices ProfileSettingsOf(const CodeBuildContext& build) {
  ProfileSettingChoices choices;
  choices.returnToZero = build.returnToZero;
  choices.adjustXY = build.adjustXY;
  choices.changeColour = build.changeColour;
  choices.colourEntries = build.profileColourEntries;
  choices.offset = std::min(build.offset, kLargestSwitchOffset);
  return choices;
}

std::optional<std::uint16_t> OffsetOfText(std::string_view text) {
  if (!IsHexText(text)) return std::nullopt;
  const std::string_view digits = SignificantDigits(text);
  // Leading zeros do not count, so "00FFF" is 0xFFF while "01000" has four digits and becomes
  // 0xFFF; three digits at most also keep the value inside an int.
  if (digits.size() > kLargestOffsetDigits) return kLargestSwitchOffset;
  int value = 0;
  for (const char c : digits) value = 16 * value + HexValue(c);
  return static_cast<std::uint16_t>(value);
}

std::string CorrectedOffsetText(std::string_view text) {
  // For example "0001000" shows as "FFF"; text that is not hex digits is returned exactly as
  // typed.
  if (IsHexText(text) && SignificantDigits(text).size() > kLargestOffsetDigits) return kLargestOffsetText;
  return std::string(text);
}

std::string OffsetText(std::uint16_t offset) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Digits are prepended from the lowest, so 0x18 gives "18" and 0 gives an empty text.
  for (int value = offset; value > 0; value /= 16) text.insert(text.begin(), kDigits[value % 16]);
  return text;
}

FunctionCode FullProfileSwitchCode(int profile, const ProfileSettingChoices& choices, LedType ledType) {
  // A profile outside 0..2 gets a default FunctionCode.
  if (profile < 0 || profile >= kProfileCount) return {};
  // The menu's own rule for a switch picked for a combination key, so the two never differ.
  CodeBuildContext build;
  UseProfileSettings(build, choices);
  build.offset = std::min(choices.offset, kLargestSwitchOffset);
  build.comboKeyOrigin = true;
  build.ledType = ledType;
  // Profile p maps to tag 2300 + p; a tag the catalogue cannot build also yields a default
  // FunctionCode.
  return FunctionCodeValueForTag(kFirstProfileSwitchTag + profile, build).value_or(FunctionCode{});
}

int ApplyProfileSwitchCodes(Mirror& m, const ProfileSettingChoices& choices, LedType ledType,
                            const BothProfileNames& names, const RuleNames& rule) {
  int found = 0;
  for (const int p : {kOfficeProfile, kGameProfile}) {
    const ProfileNames& table = p == kOfficeProfile ? names.profile1 : names.profile2;
    for (int b = 1; b <= kProfileButtons; ++b) {
      const std::string& name = table[static_cast<std::size_t>(b - 1)];
      if (name.empty()) continue;
      // The position in profileSwitches is the target profile 0..2; with repeated names the first
      // entry wins.
      const auto* target = std::find(rule.profileSwitches.begin(), rule.profileSwitches.end(), name);
      if (target == rule.profileSwitches.end()) continue;
      const int profile = static_cast<int>(target - rule.profileSwitches.begin());
      // Buttons are numbered from 1, matching StoreButtonCode.
      StoreButtonCode(m, p, b, FullProfileSwitchCode(profile, choices, ledType));
      ++found;
    }
  }
  return found;
}

bool RewriteProfileSwitchCodes(DeviceLink& link, Mirror& m, const ProfileSettingChoices& choices,
                               LedType ledType, const BothProfileNames& names, const RuleNames& rule,
                               bool refreshing) {
  // The count is not checked: both profiles are written even when no button matched, and the
  // result reflects only the write.
  ApplyProfileSwitchCodes(m, choices, ledType, names, rule);
  return WriteButtonProfiles(link, m, refreshing);
}

}  // namespace orvane
