/*
 * Builds an unhinted QFont whose family list Qt tries in order. Any name other than the two mapped
 * ones goes through unchanged.
 */
#include "skin/skin_font_view.h"

#include <QString>
#include <QStringList>

namespace orvane {

QFont FreeFontFor(const std::string& skinFont) {
  QFont font;
  font.setHintingPreference(QFont::PreferNoHinting);
  if (skinFont == "Calibri") font.setFamilies({"Carlito"});
  else if (skinFont == "Arial Narrow") font.setFamilies({"Liberation Sans Narrow", "Liberation Sans"});
  else font.setFamilies({QString::fromStdString(skinFont)});
  return font;
}

}  // namespace orvane
