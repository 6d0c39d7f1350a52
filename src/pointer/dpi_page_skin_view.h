#pragma once
// How the skin places and colours the DPI and speed page: one table of rows for its
// controls (the eight level rows, the aim slider, the report-rate choices, the fire-key
// fields) and its label families, read from a skin table in one go so that a table missing
// a value changes nothing.

#include <QColor>
#include <vector>

#include "shell/skin_applier_view.h"
#include "skin/skin_table.h"

namespace orvane {

struct DpiPageLook {
  SkinLayout layout;            // places and the label families' texts
  int textSize = 9;             // Size_D
  QColor selected, notSelected; // Color_D_Selected, Color_D_notSelected
  QColor editBack, editBorder;  // Color_D_Back, Color_D_Border
  QColor sliderBack;            // Color_BG_Slider
  int orientation = 0;          // DPI_Orientation, kept for the sliders
};

// Throws IniConversionError at the first value that is absent or not an integer.
DpiPageLook ReadDpiPageLook(const SkinTable& skin);

}  // namespace orvane
