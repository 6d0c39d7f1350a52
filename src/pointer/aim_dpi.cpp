/*
 * Reads and rewrites the aim level held in the aim keys' function codes in the mirror.
 * SettingAIMKey rewrites every aim key of both profiles and writes the profile sections only when
 * it found at least one.
 */
#include "pointer/aim_dpi.h"

#include "buttons/button_assignment.h"
#include "image/write_back.h"

namespace orvane {

namespace {
bool IsAimKey(const FunctionCode& code) { return code.Category() == FunctionCategory::kAim; }
}  // namespace

std::optional<int> AimLevelOfProfile(const Mirror& m, int profile) {
  std::optional<int> level;
  for (int b = 1; b <= kProfileButtons; ++b) {
    const FunctionCode code = ButtonCode(m, profile, b);
    // A later button overrides an earlier one, so the last qualifying key wins; a level byte of 2
    // gives level 3.
    if (IsAimKey(code) && code[1] != 0xFF) level = code[1] + 1;
  }
  return level;
}

AimChange SettingAIMKey(DeviceLink& link, Mirror& m, int aimLevel) {
  AimChange change;
  const FunctionCode aim(0x05, static_cast<std::uint8_t>(aimLevel - 1), 0x00, 0x00);
  for (const int p : {kOfficeProfile, kGameProfile})
    for (int b = 1; b <= kProfileButtons; ++b)
      if (IsAimKey(ButtonCode(m, p, b))) {
        StoreButtonCode(m, p, b, aim);
        ++change.keys;
      }
  if (change.keys > 0) change.sent = WriteProfileSections(link, m);
  return change;
}

}  // namespace orvane
