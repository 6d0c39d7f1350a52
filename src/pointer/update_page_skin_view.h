#pragma once
// How the skin places and colours the update page (group I): the path's caption and the path,
// the load and program picture buttons with their captions.

#include <QColor>

#include "shell/skin_applier_view.h"
#include "skin/skin_table.h"

namespace orvane {

struct UpdatePageLook {
  SkinLayout layout;
  int textSize = 10;  // Size_I: the path and the two buttons' captions
  QColor text;        // Color_I
};

// Throws IniConversionError at the first value that is absent or not an integer.
UpdatePageLook ReadUpdatePageLook(const SkinTable& skin);

}  // namespace orvane
