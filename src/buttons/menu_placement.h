#pragma once
// Where the assignment menu and its submenus open, in window coordinates.

namespace orvane {

struct MenuBox {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

struct MenuPoint {
  int x = 0, y = 0;
  bool operator==(const MenuPoint&) const = default;
};

// The main menu opened from a caption of the button page: its corner at the caption's
// centre; left of that point when it would cross the window's right edge, above it when it
// would cross the bottom edge.
MenuPoint MainMenuAtCaption(const MenuBox& caption, int menuWidth, int menuHeight, int windowWidth,
                            int windowHeight);

// The main menu opened from an engineer-page button: 10 pixels right of the button's left
// edge (right-aligned with the button, 10 pixels further, when it would pass `rightEdge`),
// ending 38 pixels below the button's top; kept inside the window.
MenuPoint MainMenuAtEngineerButton(const MenuBox& button, int menuWidth, int menuHeight, int rightEdge,
                                   int windowHeight);

// A submenu of `entry` (in window coordinates), which lies in `parent`: 2 pixels right of the
// entry and level with it; left of the parent when the main menu, the special keys and one
// more panel would not fit in the window side by side; bottom-aligned with the entry when it
// would cross the window's bottom.
struct SubmenuFit {
  int mainLeft;       // the main menu's left edge
  int threeLevels;    // the widths of the three levels added up
  int windowWidth;
  int windowHeight;
};
MenuPoint SubmenuAtEntry(const MenuBox& entry, const MenuBox& parent, int width, int height,
                         const SubmenuFit& fit);

}  // namespace orvane
