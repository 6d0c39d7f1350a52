/*
 * Checks the function menu against the function catalogue, the fixed row positions and panel
 * heights, and which items each MenuOffer shows on each panel. It also checks the pixel arithmetic
 * that places the main menu and its submenus inside a window. Offered filters MenuItems by panel
 * and IsOffered in table order, so offer cases compare ordered lists. Placement tests pass
 * explicit boxes and window sizes, so each expected point can be traced by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "buttons/function_catalogue.h"
#include "buttons/function_menu.h"
#include "buttons/menu_placement.h"

namespace orvane {
namespace {

// Keeps MenuItems order, so a comparison checks the order of entries as well as which ones appear.
std::vector<std::string> Offered(std::string_view panel, const MenuOffer& offer) {
  std::vector<std::string> names;
  for (const MenuItem& item : MenuItems())
    if (panel == item.panel && IsOffered(item, offer)) names.emplace_back(item.name);
  return names;
}

TEST(FunctionMenu, EveryLeafIsAMenuTagAndEverySubmenuAPanel) {
  // A leaf tag inserted twice fails the test, and the set's final size is compared with the
  // catalogue.
  std::set<int> tags;
  for (const MenuItem& item : MenuItems()) {
    ASSERT_NE(FindMenuPanel(item.panel), nullptr) << item.name;
    if (item.action == EntryAction::kLeaf) {
      EXPECT_NE(FindMenuEntry(item.tag), nullptr) << item.tag;
      EXPECT_TRUE(tags.insert(item.tag).second) << "tag twice: " << item.tag;
    }
    if (item.action == EntryAction::kSubmenu) EXPECT_NE(FindMenuPanel(item.opens), nullptr) << item.name;
  }
  // Every entry of the catalogue but "no function" can be picked.
  EXPECT_EQ(tags.size() + 1, MenuEntries().size());
}

// The rows the mode buttons move entries to and size the panels for.
TEST(FunctionMenu, RowsMatchTheModeLayouts) {
  EXPECT_EQ(MenuItemTop(*FindMenuItem("Key_FireMacroKey")), 217);
  EXPECT_EQ(MenuItemTop(*FindMenuItem("Key_BtnEFT")), 289);
  // The two fire-macro entries share one row; in every offer case below at most one of them is
  // shown.
  EXPECT_EQ(MenuItemTop(*FindMenuItem("Key_TLFireMacro")), MenuItemTop(*FindMenuItem("Key_FireMacro")));
  EXPECT_EQ(MenuItemTop(*FindMenuItem("Key_FireMacro")), 169);
  EXPECT_EQ(MenuPanelHeight("Pnl_Special"), 314);
  EXPECT_EQ(MenuPanelHeight("Pnl_Main"), 194);
}

TEST(FunctionMenu, OffersFollowProfileAndLayoutSwitches) {
  const std::vector<std::string> nineSpecial = {"Key_CPIKey", "Key_Fire",     "Key_ACPIKey",
                                                "Key_ProfileKey", "Key_AIM",  "Key_LEDMode",
                                                "Key_LEDSwitch", "Key_ReportRate", "Key_KeyOff"};
  struct Case {
    MenuOffer offer;
    std::vector<std::string> specialAfterNine;
    bool fireMacro;
    bool tlFireMacro;
    std::vector<std::string> profile;
  };
  // An offer starting with 1 shows Key_Profile2 and one starting with 2 shows Key_Profile1. The
  // special panel always begins with the same nine entries. The main panel has seven entries, plus
  // one when either fire-macro entry is offered.
  const Case cases[] = {
      {{1, true, true, false}, {"Key_BtnEFT"}, false, false, {"Key_Profile2"}},
      {{1, false, false, false}, {}, false, false, {"Key_Profile2"}},
      {{2, true, false, false}, {"Key_FireMacroKey", "Key_FireMacroOff", "Key_AdjustXY"}, true, false, {"Key_Profile1"}},
      {{2, true, true, false}, {"Key_FireMacroKey", "Key_FireMacroOff", "Key_AdjustXY", "Key_BtnEFT"}, true, false, {"Key_Profile1"}},
      {{2, false, true, false}, {"Key_BtnEFT"}, false, false, {"Key_Profile1"}},
      {{2, true, false, true}, {"Key_FireMacroKey", "Key_FireMacroOff", "Key_AdjustXY"}, false, true, {"Key_Profile1"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> special = nineSpecial;
    special.insert(special.end(), c.specialAfterNine.begin(), c.specialAfterNine.end());
    EXPECT_EQ(Offered("Pnl_Special", c.offer), special);
    const auto main = Offered("Pnl_Main", c.offer);
    // The bool adds 0 or 1 to the seven main-panel entries.
    EXPECT_EQ(main.size(), 7u + (c.fireMacro || c.tlFireMacro));
    EXPECT_EQ(std::count(main.begin(), main.end(), "Key_FireMacro"), c.fireMacro);
    EXPECT_EQ(std::count(main.begin(), main.end(), "Key_TLFireMacro"), c.tlFireMacro);
    EXPECT_EQ(Offered("Pnl_Profile", c.offer), c.profile);
  }
}

TEST(MenuPlacement, MainMenuAtCaptionFlipsNearTheEdges) {
  // Window 1030 x 662, menu 170 x 194, caption 180 x 30.
  struct Case {
    MenuBox caption;
    MenuPoint expected;
  };
  // The menu's corner starts at the caption's centre: 275 + 90 = 365 and 181 + 15 = 196. Near the
  // right edge it ends at that x instead. Near the bottom it ends at that y, since 476 + 194 = 670
  // exceeds 662.
  const Case cases[] = {
      {{275, 181, 180, 30}, {365, 196}},        // room to the right and below
      {{745, 181, 180, 30}, {835 - 170, 196}},  // would cross the right edge
      {{275, 461, 180, 30}, {365, 476 - 194}},  // would cross the bottom
      {{745, 461, 180, 30}, {835 - 170, 476 - 194}},
  };
  for (const Case& c : cases) EXPECT_EQ(MainMenuAtCaption(c.caption, 170, 194, 1030, 662), c.expected);
}

TEST(MenuPlacement, EngineerMenuEndsBelowTheButtonTopAndStaysInTheWindow) {
  // x is 10 right of the button, 100 + 10 = 110. The menu's bottom is 38 below the button's top:
  // 400 + 38 - 194 = 244.
  EXPECT_EQ(MainMenuAtEngineerButton({100, 400, 180, 26}, 170, 194, 1248, 680), (MenuPoint{110, 400 + 38 - 194}));
  // Near the right edge of the tab control: right-aligned with the button, 10 pixels further.
  EXPECT_EQ(MainMenuAtEngineerButton({1100, 400, 140, 26}, 170, 194, 1248, 680), (MenuPoint{1240 - 170 + 10, 244}));
  // An upper button would put the menu above the window.
  EXPECT_EQ(MainMenuAtEngineerButton({100, 90, 180, 26}, 170, 194, 1248, 680).y, 0);
}

TEST(MenuPlacement, SubmenuBesideItsEntryOrLeftOfItsParent) {
  const MenuBox main{300, 200, 170, 194};
  const MenuBox entry{302, 225, 166, 22};
  const SubmenuFit roomy{300, 170 + 190 + 150, 1030, 662};
  // With room, the submenu starts at the parent's right edge, 300 + 170 = 470, level with the
  // entry's top.
  EXPECT_EQ(SubmenuAtEntry(entry, main, 190, 218, roomy), (MenuPoint{470, 225}));
  const SubmenuFit narrow{700, 170 + 190 + 150, 1030, 662};
  EXPECT_EQ(SubmenuAtEntry(entry, main, 190, 218, narrow), (MenuPoint{300 - 190, 225}));
  // Crossing the bottom: bottom-aligned with the entry.
  const MenuBox low{302, 600, 166, 22};
  // The entry's bottom is 600 + 22 = 622, and the 170-high submenu ends there.
  EXPECT_EQ(SubmenuAtEntry(low, main, 150, 170, roomy), (MenuPoint{470, 622 - 170}));
}

}  // namespace
}  // namespace orvane
