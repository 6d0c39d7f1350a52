#include "pointer/update_page_skin_view.h"

namespace orvane {

namespace {

constexpr QSize kButton{180, 30};  // KeyS

// A control moved to a key's X, Y; it keeps its own size.
struct PlaceRow {
  const char* key;
  const char* control;
};
constexpr PlaceRow kPlaces[] = {
    {"lbl_BINPath", "lbl_BINPath"}, {"lbl_LoadBin", "lbl_LoadBIN"},
    {"Btn_LoadBin", "Img_LoadBIN"}, {"Btn_Program", "Img_Program"},
};
// The buttons' captions lie over their pictures, with the pictures' size.
constexpr PlaceRow kCaptions[] = {{"Btn_LoadBin", "Btn_LoadBIN"}, {"Btn_Program", "Btn_Program"}};

}  // namespace

UpdatePageLook ReadUpdatePageLook(const SkinTable& skin) {
  UpdatePageLook look;
  const SkinGroupText group = skin.Group("I");
  look.textSize = group.size;
  look.text = SkinColour(group.colour);
  for (const PlaceRow& r : kPlaces)
    look.layout.placements.push_back(PlacedAt(r.control, QRect(skin.X(r.key), skin.Y(r.key), 0, 0), true));
  for (const PlaceRow& r : kCaptions)
    look.layout.placements.push_back(PlacedAt(r.control, QRect(QPoint(skin.X(r.key), skin.Y(r.key)), kButton)));
  return look;
}

}  // namespace orvane
