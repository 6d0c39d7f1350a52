/*
 * Holds the assignment menu as two static tables and answers every layout and offer question from
 * them. The first table lists thirteen panels, each with its width key, level and list flag. The
 * second lists every entry in the order it stands. An entry's row is its position among the
 * earlier entries of its panel in kItems, so reordering that table moves entries on screen and
 * changes panel heights. Leaf entries take their name and text id from the function catalogue by
 * tag while kItems is initialised.
 */
#include "buttons/function_menu.h"

#include <algorithm>
#include <cstring>

#include "buttons/function_catalogue.h"

namespace orvane {

namespace {

using W = MenuWidthKey;
using A = EntryAction;

// Levels decide which panels close when the pointer moves. The main menu is 1, what it opens is 2
// (including the two name lists), and what the special keys open is 3.
constexpr MenuPanel kPanels[] = {
    {"Pnl_Main", W::kMain, 1, false},     {"Pnl_MseKey", W::kOther, 2, false},
    {"Pnl_Special", W::kSpecial, 2, false}, {"Pnl_Media", W::kOther, 2, false},
    {"Pnl_WWW", W::kOther, 2, false},     {"Pnl_MyPC", W::kOther, 2, false},
    {"LB_Name", W::kOther, 2, true},      {"LB_Script", W::kOther, 2, true},
    {"Pnl_CPIKey", W::kOther, 3, false},  {"Pnl_FireKey", W::kOther, 3, false},
    {"Pnl_ACPI", W::kOther, 3, false},    {"Pnl_Profile", W::kOther, 3, false},
    {"Pnl_AdjustXY", W::kOther, 3, false},
};

// A leaf whose name and text come from the function catalogue.
MenuItem Leaf(const char* panel, int tag) {
  const MenuEntry* e = FindMenuEntry(tag);
  // The leaf's name points into the catalogue entry's string, so that entry must outlive kItems;
  // the tag is what leafPicked later sends.
  return {panel, e->entry.data(), e->nameId, A::kLeaf, tag};
}

// Submenu openers carry no tag; `opens` names the panel or list to show and `arrow` the name of
// its ">>" label.
constexpr MenuItem Opens(const char* panel, const char* name, int textId, const char* opens,
                         const char* arrow) {
  return {panel, name, textId, A::kSubmenu, 0, opens, arrow};
}

// Not constexpr, since Leaf looks entries up at run time. Within a panel, the order here is the
// top-to-bottom order of its entries.
const MenuItem kItems[] = {
    Opens("Pnl_Main", "Key_Standard", 201, "Pnl_MseKey", "ST_Standard"),
    Opens("Pnl_Main", "Key_Special", 202, "Pnl_Special", "ST_Special"),
    Opens("Pnl_Main", "Key_Media", 203, "Pnl_Media", "ST_Media"),
    Opens("Pnl_Main", "Key_WWW", 204, "Pnl_WWW", "label888"),
    Opens("Pnl_Main", "Key_MyPC", 207, "Pnl_MyPC", "ST_MyPC"),
    {"Pnl_Main", "Key_Assembly", 205, A::kAssembly},
    Opens("Pnl_Main", "Key_Macro", 206, "LB_Name", "ST_Macro"),
    // The eighth row: the gun page from the button page, the fire macro file's list from the
    // engineer page.
    {"Pnl_Main", "Key_FireMacro", 208, A::kFireMacro},
    Opens("Pnl_Main", "Key_TLFireMacro", 206, "LB_Script", "ST_TLFireMacro"),

    Leaf("Pnl_MseKey", 900), Leaf("Pnl_MseKey", 901), Leaf("Pnl_MseKey", 902),
    Leaf("Pnl_MseKey", 903), Leaf("Pnl_MseKey", 904),

    Opens("Pnl_Special", "Key_CPIKey", 220, "Pnl_CPIKey", "ST_CPIKey"),
    Opens("Pnl_Special", "Key_Fire", 230, "Pnl_FireKey", "ST_Fire"),
    Opens("Pnl_Special", "Key_ACPIKey", 240, "Pnl_ACPI", "ST_ACPIKey"),
    Opens("Pnl_Special", "Key_ProfileKey", 250, "Pnl_Profile", "ST_ProfileKey"),
    Leaf("Pnl_Special", 1000), Leaf("Pnl_Special", 1001), Leaf("Pnl_Special", 1002),
    Leaf("Pnl_Special", 1004), Leaf("Pnl_Special", 1007), Leaf("Pnl_Special", 1005),
    Leaf("Pnl_Special", 1006),
    Opens("Pnl_Special", "Key_AdjustXY", 267, "Pnl_AdjustXY", "ST_AdjustXY"),
    Leaf("Pnl_Special", 1003),

    Leaf("Pnl_Media", 1100), Leaf("Pnl_Media", 1101), Leaf("Pnl_Media", 1102),
    Leaf("Pnl_Media", 1103), Leaf("Pnl_Media", 1104), Leaf("Pnl_Media", 1105),
    Leaf("Pnl_Media", 1106),
    Leaf("Pnl_WWW", 1200), Leaf("Pnl_WWW", 1201), Leaf("Pnl_WWW", 1202), Leaf("Pnl_WWW", 1203),
    Leaf("Pnl_WWW", 1204), Leaf("Pnl_WWW", 1205), Leaf("Pnl_WWW", 1206),
    Leaf("Pnl_MyPC", 1300), Leaf("Pnl_MyPC", 1301), Leaf("Pnl_MyPC", 1302), Leaf("Pnl_MyPC", 1303),
    Leaf("Pnl_CPIKey", 2000), Leaf("Pnl_CPIKey", 2001), Leaf("Pnl_CPIKey", 2002),
    Leaf("Pnl_FireKey", 2100), Leaf("Pnl_FireKey", 2101), Leaf("Pnl_FireKey", 2102),
    Leaf("Pnl_ACPI", 2200), Leaf("Pnl_ACPI", 2201), Leaf("Pnl_ACPI", 2202),
    Leaf("Pnl_Profile", 2300), Leaf("Pnl_Profile", 2301), Leaf("Pnl_Profile", 2302),
    Leaf("Pnl_Profile", 2303),
    Leaf("Pnl_AdjustXY", 2400), Leaf("Pnl_AdjustXY", 2401),
};

// A null name never matches, so an item without a panel or name is never counted.
bool Named(const char* a, std::string_view b) { return a && b == a; }

// Rows that share a place: the two eighth rows of the main menu.
int RowInPanel(const MenuItem& item) {
  int row = 0;
  for (const MenuItem& other : kItems) {
    if (&other == &item) return row;
    // Key_FireMacro is left out of the count, so it and Key_TLFireMacro share a row. In Pnl_Main,
    // Key_FireMacro has seven entries before it (row 7), and Key_TLFireMacro also sees seven
    // counted ones, so both are the eighth row.
    if (Named(other.panel, item.panel) && !Named(other.name, "Key_FireMacro")) ++row;
  }
  // Reached only for an item that is not an element of kItems, since the match is by address; it
  // then gets the number of counted entries in its panel.
  return row;
}

}  // namespace

std::span<const MenuPanel> MenuPanels() { return kPanels; }

const MenuPanel* FindMenuPanel(std::string_view name) {
  // Linear search; the first panel whose name matches, or nullptr.
  for (const MenuPanel& p : kPanels)
    if (name == p.name) return &p;
  return nullptr;
}

std::span<const MenuItem> MenuItems() { return kItems; }

const MenuItem* FindMenuItem(std::string_view name) {
  // Entry labels carry their item's name as object name, which is how the view finds the item
  // behind a label.
  for (const MenuItem& item : kItems)
    if (name == item.name) return &item;
  return nullptr;
}

int MenuItemRow(const MenuItem& item) {
  // Key_TLFireMacro takes the row of Key_FireMacro, which it replaces on the engineer page.
  if (Named(item.name, "Key_TLFireMacro")) return RowInPanel(*FindMenuItem("Key_FireMacro"));
  return RowInPanel(item);
}

int MenuPanelHeight(std::string_view panel) {
  int rows = 0;
  for (const MenuItem& item : kItems)
    if (panel == item.panel) rows = std::max(rows, MenuItemRow(item) + 1);
  // Two pixels beyond the rows. Pnl_Main's highest row is 7, so it is 2 + 24 × 8 = 194 high, and
  // Pnl_Special with 13 rows is 314. A list or an unknown name has no entries and gets 2.
  return 2 + kMenuEntryHeight * rows;
}

bool IsOffered(const MenuItem& item, const MenuOffer& offer) {
  // The fire macro entries and adjust XY appear only in game profile 2 with the gun display on.
  const bool gunGame = offer.profile == 2 && offer.gunDisplay;
  const std::string_view name = item.name;
  // In a gun game exactly one eighth row is offered: Key_FireMacro on the button page,
  // Key_TLFireMacro on the engineer page.
  if (name == "Key_FireMacro") return gunGame && !offer.engineerOrigin;
  if (name == "Key_TLFireMacro") return gunGame && offer.engineerOrigin;
  if (name == "Key_FireMacroKey" || name == "Key_FireMacroOff" || name == "Key_AdjustXY") return gunGame;
  if (name == "Key_BtnEFT") return offer.buttonEffect;
  // The profile menu offers only the switch to the other profile.
  if (name == "Key_Profile1") return offer.profile == 2;
  if (name == "Key_Profile2") return offer.profile == 1;
  // These two stay hidden whatever the offer; a profile other than 1 or 2 also hides both profile
  // switches above.
  if (name == "Key_Profile3" || name == "Key_Profile") return false;
  // Every entry not named above is offered for any offer.
  return true;
}

}  // namespace orvane
