/*
 * Computes the corner where the assignment menu and its submenus open, from plain rectangles and
 * sizes. Each function starts from a preferred point and flips left or up when the menu would
 * cross the window's edge.
 */
#include "buttons/menu_placement.h"

#include <algorithm>

namespace orvane {

MenuPoint MainMenuAtCaption(const MenuBox& caption, int menuWidth, int menuHeight, int windowWidth,
                            int windowHeight) {
  MenuPoint p{caption.x + caption.width / 2, caption.y + caption.height / 2};
  // Touching the edge counts as crossing, and the test uses the caption's right edge rather than
  // the centre: caption right 700, menu 100 and window 800 flip left.
  if (caption.Right() + menuWidth >= windowWidth) p.x -= menuWidth;
  if (caption.Bottom() + menuHeight >= windowHeight) p.y -= menuHeight;
  return p;
}

MenuPoint MainMenuAtEngineerButton(const MenuBox& button, int menuWidth, int menuHeight, int rightEdge,
                                   int windowHeight) {
  MenuPoint p{button.x + 10, button.y + 38 - menuHeight};
  // The flipped corner is button.Right() - menuWidth + 10.
  if (p.x + menuWidth > rightEdge) p.x = button.Right() - menuWidth + 10;
  // The upper buttons would push the menu above the window, where no pointer reaches it.
  p.y = std::clamp(p.y, 0, std::max(0, windowHeight - menuHeight));
  return p;
}

MenuPoint SubmenuAtEntry(const MenuBox& entry, const MenuBox& parent, int width, int height,
                         const SubmenuFit& fit) {
  MenuPoint p{entry.Right() + 2, entry.y};
  // The test uses the three levels' total width from the main menu's left edge: 500 + 450 > 900
  // opens the submenu left of its parent.
  if (fit.mainLeft + fit.threeLevels > fit.windowWidth) p.x = parent.x - width;
  if (p.y + height > fit.windowHeight) p.y = entry.Bottom() - height;
  return p;
}

}  // namespace orvane
