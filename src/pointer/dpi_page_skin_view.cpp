/*
 * Expands two tables into the DPI page's skin layout. Each place row names a key and a control,
 * with `%1` standing for the row number, and becomes one placement per row at the key's X, Y plus
 * the row's offset. Each label row adds one label family per row. The text size and colours are
 * read first, the slider colour between the two tables, and everything is gathered in a local look
 * that is returned only after every read has gone through.
 */
#include "pointer/dpi_page_skin_view.h"

#include <QString>

namespace orvane {

namespace {

// One control placed from a key's X, Y. `%1` in both names stands for the row number.
struct PlaceRow {
  const char* key;      // "DPI%1_Value" reads DPI1_Value_X, DPI1_Value_Y
  const char* control;  // "lbl_DPI%1Value"
  int count;            // rows 1..count (1 for a single control)
  int dx = 0, dy = 0;   // offset from X, Y
  int width = 0, height = 0;  // 0: the control keeps its own size
  bool readDistance = false;  // the key's _D is read (and not used)
};

constexpr int kCheck = 16;  // CbS pictures
constexpr int kSwatch = 18; // Col_F

// The three DPI%1_Color rows put the colour rim, the swatch and the click label on the same point.
const PlaceRow kPlaceRows[] = {
    {"DPI%1_Check", "Img_DPI%1", 8},
    {"DPI%1", "lbl_DPI%1", 8},
    {"DPI%1_Value", "lbl_DPI%1Value", 8},
    {"DPI%1_Steps", "slider_DPI%1", 8, 0, 0, 0, 0, true},
    {"DPI%1_Color", "Img_DPI%1Col", 8},
    {"DPI%1_Color", "cs_DPI%1Col", 8, 0, 0, kSwatch, kSwatch},
    {"DPI%1_Color", "lbl_DPI%1Col", 8, 0, 0, kSwatch, kSwatch},
    {"AIMDPI", "lbl_AIMDPI", 1},
    {"AIMDPI_Value", "lbl_AIMDPIValue", 1},
    {"AIMDPI_Steps", "slider_AIMDPI", 1, 0, 0, 0, 0, true},
    {"FK%1Cnt", "Edt_Repeat%1", 3},
    {"FK%1Delay", "Edt_DelayTime%1", 3},
    {"FK%1Continue", "Img_Fire%1Continue", 3},
    {"FK%1Continue", "lbl_Fire%1Continue", 3, -2, 0, kCheck + 4, kCheck + 4},
    {"Rep%1", "Img_Rep%1", 4},
    {"Rep%1", "lbl_Rep%1", 4, -4, -2},
};

// Label families: LABEL_Lable_X/_Y/_R/_G/_B/_Size/_Width.
struct LabelRow {
  const char* family;
  const char* control;
  int count;
};
const LabelRow kLabelRows[] = {
    {"Fire_Key", "lbl_FireKey", 1},          {"Fire_Key_%1", "lbl_FireKey_%1", 3},
    {"Fire_Key_Count", "lbl_Fire_Count", 1}, {"Fire_Key_Time", "lbl_Fire_Time", 1},
    {"Fire_Key_Continue", "lbl_Fire_Continue", 1},
    {"DPI_Setting", "lbl_DPI_Setting", 1},   {"DPI_Value", "lbl_DPI_Value", 1},
    {"DPI_Note", "lbl_DPI_Note", 1},         {"Rating_Setting", "lbl_Rating_Setting", 1},
    {"Rating_Value_%1", "lbl_Rating_Value%1", 4},
};

// Substitutes the row when the pattern has `%1` or there are several rows: ("DPI%1_Value", 3)
// gives "DPI3_Value", and ("AIMDPI", 1) stays as it is.
QString Name(const char* pattern, int row, int count) {
  const QString name = QString::fromLatin1(pattern);
  return count > 1 || name.contains("%1") ? name.arg(row) : name;
}

}  // namespace

DpiPageLook ReadDpiPageLook(const SkinTable& skin) {
  DpiPageLook look;
  look.textSize = skin.Integer("Size_D");
  look.selected = SkinColour(skin.Colour("Color_D_Selected"));
  look.notSelected = SkinColour(skin.Colour("Color_D_notSelected"));
  look.editBack = SkinColour(skin.Colour("Color_D_Back"));
  look.editBorder = SkinColour(skin.Colour("Color_D_Border"));
  look.orientation = skin.Integer("DPI_Orientation");
  for (const PlaceRow& r : kPlaceRows)
    for (int n = 1; n <= r.count; ++n) {
      const std::string key = Name(r.key, n, r.count).toStdString();
      // For row 2 of the FK%1Continue label row, lbl_Fire2Continue sits 2 pixels left of
      // FK2Continue's X, with a size of 20 by 20.
      const QPoint at(skin.X(key) + r.dx, skin.Y(key) + r.dy);
      // Read only so that the key's _D is among the values this read requires; the number is
      // discarded.
      if (r.readDistance) skin.Distance(key);
      // A zero width sets the placement's keep-own-size flag.
      look.layout.placements.push_back(PlacedAt(Name(r.control, n, r.count), QRect(at, QSize(r.width, r.height)), r.width == 0));
    }
  look.sliderBack = SkinColour(skin.Colour("Color_BG_Slider"));
  for (const LabelRow& r : kLabelRows)
    for (int n = 1; n <= r.count; ++n)
      AddLabelFamily(look.layout, skin, Name(r.family, n, r.count).toStdString(), Name(r.control, n, r.count));
  return look;
}

}  // namespace orvane
