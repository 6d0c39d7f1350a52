#pragma once
// The assignment menu as data: its panels, their entries from top to bottom, what each entry
// opens or assigns, and which entries the menu offers for the shown profile and the layout
// switches.

#include <span>
#include <string_view>

namespace orvane {

// Which skin key gives a panel its width: M_L_W, SP_L_W or O_L_W.
enum class MenuWidthKey { kMain, kSpecial, kOther };

struct MenuPanel {
  const char* name;  // "Pnl_Main", or one of the two lists "LB_Name", "LB_Script"
  MenuWidthKey width;
  int level;         // 1 the main menu, 2 opened from it, 3 opened from the special keys
  bool list;         // a list of names rather than a panel of entries
};

enum class EntryAction {
  kLeaf,        // assigns the code of its tag
  kSubmenu,     // opens the panel or list `opens` while the pointer is on it
  kAssembly,    // opens the key-combination dialog
  kFireMacro,   // goes to the gun page
};

struct MenuItem {
  const char* panel;
  const char* name;   // the entry label, "Key_Right"
  int textId;         // language id of its text
  EntryAction action;
  int tag = 0;                  // a leaf's menu tag
  const char* opens = nullptr;  // a submenu's panel or list
  const char* arrow = nullptr;  // its ">>" label
};

inline constexpr int kMenuEntryHeight = 24;  // entries stand one under the other, from top 1
inline constexpr int kMenuMarkerId = 200;    // the marker before every entry text

std::span<const MenuPanel> MenuPanels();
const MenuPanel* FindMenuPanel(std::string_view name);
// Every entry, panel by panel, each panel's entries from top to bottom.
std::span<const MenuItem> MenuItems();
const MenuItem* FindMenuItem(std::string_view name);
// An entry's place in its panel (0 the top one) and its top before any mode moves it.
int MenuItemRow(const MenuItem& item);
inline int MenuItemTop(const MenuItem& item) { return 1 + kMenuEntryHeight * MenuItemRow(item); }
// A panel's height with all its entries.
int MenuPanelHeight(std::string_view panel);

// What decides the offered entries: the key page's profile and the layout switches.
struct MenuOffer {
  int profile = 1;            // 1 office, 2 game
  bool gunDisplay = false;    // GD_Enable
  bool buttonEffect = false;  // BE_Enable
  bool engineerOrigin = false;
};
bool IsOffered(const MenuItem& item, const MenuOffer& offer);

}  // namespace orvane
