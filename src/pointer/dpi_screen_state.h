#pragma once
// What the DPI page's screens hold beside the image: the levels in use, the current level,
// each level's remembered value index, the aim level and the report rate last known to the
// mouse. The window keeps one of these; the key page, the engineer page and the assignment
// menus (which build aim keys from the aim level) all read it.

#include <array>

#include "image/image_layout.h"

namespace orvane {

struct DpiScreenState {
  int levelCount = image::kMaxDpiLevels;  // levels 1..levelCount are in use
  int currentLevel = 0;                   // 0-based, as byte 166 holds it
  // The value index last shown or sent for each level, whichever control set it; a level
  // whose nibble names no value keeps what it had.
  std::array<int, image::kMaxDpiLevels> remembered{};
  int aimLevel = 1;        // 1-based
  int reportRate = 1000;   // Hz, as the mouse last had it

  bool Enabled(int level) const { return level >= 1 && level <= levelCount; }
};

// The state once the screens show `m`, with the aim level of `shownProfile`'s aim keys.
void FillDpiScreenState(DpiScreenState& state, const Mirror& m, int shownProfile);

}  // namespace orvane
