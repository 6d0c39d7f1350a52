#pragma once
// How the skin places and colours the macro page: the three lists, the New and Record picture
// buttons, the delay and release group `Gb_Delay` with its choice marks and fields, the page's
// titles (group F and the `Marco_*` label families). Read from a skin table in one go, so that
// a table missing a value changes nothing.

#include <QColor>

#include "shell/skin_applier_view.h"
#include "skin/skin_table.h"

namespace orvane {

struct MacroPageLook {
  SkinLayout layout;     // places and the label families' texts
  int textSize = 9;      // Size_F
  QColor text;           // Color_F: the picture buttons
  QColor listBack;       // Color_F_LBack
  QColor editBorder;     // Color_F_LBorder
  QColor listText;       // Color_F_Font: the lists, the plain buttons and the edits
  QColor plainBack;      // Color_F_Back: the plain buttons and the edits
  int rowHeight = 18;    // MacroNameHeight
};

// Throws IniConversionError at the first value that is absent or not an integer.
MacroPageLook ReadMacroPageLook(const SkinTable& skin);

}  // namespace orvane
