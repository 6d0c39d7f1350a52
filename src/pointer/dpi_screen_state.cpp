/*
 * Fills the DPI screen state from the image copy: the level count, the current level, each level's
 * remembered value index, the report rate and the shown profile's aim level.
 */
#include "pointer/dpi_screen_state.h"

#include "pointer/aim_dpi.h"
#include "pointer/dpi_levels.h"
#include "pointer/report_rate.h"

namespace orvane {

void FillDpiScreenState(DpiScreenState& state, const Mirror& m, int shownProfile) {
  state.levelCount = image::DpiLevelCount(m[image::kDpiLevelCountMinus1], state.levelCount);
  state.currentLevel = m[image::kCurrentDpiLevel];
  for (int n = 1; n <= image::kMaxDpiLevels; ++n) {
    const int index = DpiValueIndex(m, n);
    if (index != kNoDpiValue) state.remembered[static_cast<std::size_t>(n - 1)] = index;
  }
  state.reportRate = ReportRateOfByte(m[image::kOptions4]);
  // When the profile has no aim level, the aim level falls back to 1.
  state.aimLevel = AimLevelOfProfile(m, shownProfile).value_or(1);
}

}  // namespace orvane
