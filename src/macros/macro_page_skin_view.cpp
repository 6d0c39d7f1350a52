/*
 * Reads from a SkinTable everything the macro page needs for its appearance. Colours, text size
 * and row height come from group F and named keys. Placements come from the constant tables below,
 * which map skin keys to control object names. Lists get a full rectangle from X, Y and the key's
 * _W and _H values. The other controls get a position with zero size, passed with the flag set.
 * Caption labels get the fixed picture-button size. All of it lands in one MacroPageLook value,
 * which the page applies later.
 */
#include "macros/macro_page_skin_view.h"

#include <QString>

namespace orvane {

namespace {

// The same 90 by 25 size that MacroPage gives its caption labels when it builds them.
constexpr QSize kPictureButton{90, 25};  // MacroS
// Fallback size passed to Integer for the delay group when its width or height keys are not given.
constexpr int kDefaultDelayWidth = 200, kDefaultDelayHeight = 180;

// A list placed by X, Y, W, H.
struct ListRow {
  const char* key;
  const char* control;
};
// Each key supplies X and Y, and its width and height come from the key plus "_W" and "_H", for
// example PCMacroName_W.
constexpr ListRow kLists[] = {
    {"PCMacroName", "LB_PCMacroName"}, {"MseMacroName", "LB_MacroName"}, {"MacroContent", "LB_macro"}};

// A control placed at a key's X, Y, keeping its size.
struct PlaceRow {
  const char* key;
  const char* control;
};
constexpr PlaceRow kPlaces[] = {
    {"BtnNew", "Img_New"},
    {"BtnStart", "Img_Start"},
    {"DelayEdit", "Edt_Delay"},
    {"EditStopCount", "Edt_StopCount"},
    {"ReleaseContinue", "Img_ReleaseContiue"},
    {"ReleaseStop", "Img_ReleaseStop"},
    {"ReleaseStopEnter", "Img_ReleaseStopEnter"},
    {"ReleaseStopCount", "Img_ReleaseStopCount"},
};

// The picture buttons' captions lie over their pictures, with the pictures' size.
constexpr PlaceRow kCaptions[] = {{"BtnNew", "Btn_New"}, {"BtnStart", "Btn_Start"}};

// The delay choice marks, H apart.
constexpr const char* kDelayMarks[] = {"LED_RecDelay", "LED_DelayTime", "LED_NoDelay"};

// family is the skin's label family; control is the object name of the page label it styles.
struct LabelRow {
  const char* family;
  const char* control;
};
constexpr LabelRow kLabels[] = {
    {"Marco_List", "lbl_Marco_List"},
    {"Marco_Mouse_List", "lbl_Mouse_Marco_List"},
    {"Marco_Content", "lbl_Marco_Content"},
    {"Marco_Record_Delay", "lbl_Record_Delay"},
    {"Marco_Delay_Setting", "lbl_Delay_Setting"},
    {"Marco_No_Delay", "lbl_No_Delay"},
    {"Marco_MS", "lbl_MS"},
    {"Marco_Stop_Release", "lbl_ReleaseStop"},
    {"Marco_Stop_Over", "lbl_ReleaseContiue"},
    {"Marco_Stop_Enter", "lbl_ReleaseStopEnter"},
    {"Marco_Stop_Count", "lbl_ReleaseStopCount"},
};

}  // namespace

MacroPageLook ReadMacroPageLook(const SkinTable& skin) {
  MacroPageLook look;
  const SkinGroupText group = skin.Group("F");
  look.textSize = group.size;
  look.text = SkinColour(group.colour);
  look.listBack = SkinColour(skin.Colour("Color_F_LBack"));
  look.editBorder = SkinColour(skin.Colour("Color_F_LBorder"));
  look.listText = SkinColour(skin.Colour("Color_F_Font"));
  look.plainBack = SkinColour(skin.Colour("Color_F_Back"));
  look.rowHeight = skin.Integer("MacroNameHeight");
  SkinLayout& layout = look.layout;
  for (const ListRow& r : kLists) {
    const std::string key = r.key;
    layout.placements.push_back(PlacedAt(r.control, QRect(skin.X(key), skin.Y(key), skin.Integer(key + "_W"),
                                                        skin.Integer(key + "_H")), false));
  }
  // Gb_Delay takes its place from the DelayTime key, with the defaults above for its size.
  layout.placements.push_back(PlacedAt("Gb_Delay", QRect(skin.X("DelayTime"), skin.Y("DelayTime"),
                                                       skin.Integer("DelayTime_Width", kDefaultDelayWidth),
                                                       skin.Integer("DelayTime_Height", kDefaultDelayHeight)),
                                     false));
  for (const PlaceRow& r : kPlaces) layout.placements.push_back(PlacedAt(r.control, QRect(skin.X(r.key), skin.Y(r.key), 0, 0), true));
  for (const PlaceRow& r : kCaptions)
    layout.placements.push_back(PlacedAt(r.control, QRect(QPoint(skin.X(r.key), skin.Y(r.key)), kPictureButton), false));
  // The delay marks are stacked down from RecDelay, one skin height apart. For example, with Y 100
  // and height 20 they sit at 100, 120 and 140. The loop count matches the three entries of
  // kDelayMarks.
  const int markX = skin.X("RecDelay"), markY = skin.Y("RecDelay"), step = skin.Height("RecDelay");
  for (int i = 0; i < 3; ++i)
    layout.placements.push_back(PlacedAt(kDelayMarks[i], QRect(markX, markY + i * step, 0, 0), true));
  for (const LabelRow& r : kLabels) AddLabelFamily(layout, skin, r.family, r.control);
  return look;
}

}  // namespace orvane
