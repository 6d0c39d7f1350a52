#pragma once
// How the skin places and colours the lighting page: the mode tiles and their captions, the
// strip brightness choices, the strip step slider with its scale, the page's titles, and the
// group E text of the speed and scale numbers. Read from a skin table in one go, so that a
// table missing a value changes nothing.

#include <QColor>

#include "shell/skin_applier_view.h"
#include "skin/skin_table.h"

namespace orvane {

struct LightingPageLook {
  SkinLayout layout;        // places and the label families' texts
  int textSize = 9;         // Size_E: the speed bar numbers and the strip scale
  QColor text;              // Color_E
  QColor sliderBack;        // Color_BG_Slider
  QPoint stepSlider;        // StepTime_X, _Y
  int stepDistance = 33;    // StepTime_D: the scale numbers' spacing
};

// Throws IniConversionError at the first value that is absent or not an integer.
LightingPageLook ReadLightingPageLook(const SkinTable& skin);

}  // namespace orvane
