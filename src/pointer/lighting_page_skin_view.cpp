/*
 * Collects the lighting page's look from a skin table into one LightingPageLook. It reads the
 * group E text size and colour, the slider background, and the step slider's position and scale
 * spacing, then builds a list of control placements and texts. kPlaceRows places controls at a
 * skin key's X and Y plus an offset. The seven mode captions each get a rectangle and text entry
 * of their own, and kLabelRows add whole label families.
 */
#include "pointer/lighting_page_skin_view.h"

#include <QString>

namespace orvane {

namespace {

// One control placed from a key's X, Y. `%1` stands for the row number.
struct PlaceRow {
  const char* key;
  const char* control;
  int count;
  int dx = 0, dy = 0;
};

// Rows with count 7 expand %1 to 1..7: LEDMode3 places Img_LED3 at its X, Y and lbl_LED3 4 pixels
// left and 2 pixels up.
const PlaceRow kPlaceRows[] = {
    {"LEDMode%1", "Img_LED%1", 7},
    {"LEDMode%1", "lbl_LED%1", 7, -4, -2},
    {"LED3Control", "Img_MCULED3Control", 1, -15, 0},
    {"LED3Control", "lbl_MCULED3Control", 1, 0, -2},
    {"LED6Control", "Img_MCULED6Control", 1, -15, 0},
    {"LED6Control", "lbl_MCULED6Control", 1, 0, -2},
    {"StepTime", "slider_MCULEDStep", 1},
};

// Label families: LABEL_Lable_X/_Y/_R/_G/_B/_Size/_Width.
struct LabelRow {
  const char* family;
  const char* control;
};
const LabelRow kLabelRows[] = {
    {"LED_3_Control", "lbl_MCULED3Control"},      {"LED_6_Control", "lbl_MCULED6Control"},
    {"LED_Effect_Setting", "lbl_LED_Effect_Setting"}, {"LED_Effect_Slow", "lbl_LED_Effect_Slow"},
    {"LED_Effect_Fast", "lbl_LED_Effect_Fast"},   {"LED_Mode", "lbl_LED_Mode"},
    {"LED_Color", "lbl_LED_Color"},
};

// Patterns without %1 are used as they are, so single rows keep their fixed names.
QString Name(const char* pattern, int row) {
  const QString name = QString::fromLatin1(pattern);
  return name.contains("%1") ? name.arg(row) : name;
}

}  // namespace

LightingPageLook ReadLightingPageLook(const SkinTable& skin) {
  LightingPageLook look;
  const SkinGroupText group = skin.Group("E");
  look.textSize = group.size;
  look.text = SkinColour(group.colour);
  look.sliderBack = SkinColour(skin.Colour("Color_BG_Slider"));
  look.stepSlider = QPoint(skin.X("StepTime"), skin.Y("StepTime"));
  look.stepDistance = skin.Distance("StepTime");
  for (const PlaceRow& r : kPlaceRows)
    for (int n = 1; n <= r.count; ++n) {
      const std::string key = Name(r.key, n).toStdString();
      const QPoint at(skin.X(key) + r.dx, skin.Y(key) + r.dy);
      look.layout.placements.push_back(PlacedAt(Name(r.control, n), QRect(at, QSize()), true));
    }
  // The mode captions share one colour and size; each has its own place and width.
  const std::uint32_t modeColour = skin.Colour("LED_Mode_Option_Lable");
  const int modeSize = skin.Integer("LED_Mode_Option_Lable_Size");
  for (int k = 1; k <= 7; ++k) {
    const std::string family = "LED_Mode_" + std::to_string(k) + "_Lable";
    const QString control = QString("lbl_LED%1").arg(k);
    // The height is twice the shared caption size, so size 9 gives an 18-pixel caption; these
    // placements are pushed after the kPlaceRows ones for the same lbl_LED controls.
    const QRect at(skin.Integer(family + "_X"), skin.Integer(family + "_Y"), skin.Integer(family + "_Width"), 2 * modeSize);
    look.layout.placements.push_back(PlacedAt(control, at, false));
    look.layout.texts.push_back({control, modeSize, modeColour});
  }
  for (const LabelRow& r : kLabelRows) AddLabelFamily(look.layout, skin, r.family, QString::fromLatin1(r.control));
  return look;
}

}  // namespace orvane
