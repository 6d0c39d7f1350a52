// Buttons that reference the mouse's macros follow them when the macro area is rebuilt.

#include "buttons/macro_references.h"

#include <gtest/gtest.h>

#include <vector>

#include "skin/language_table.h"

namespace orvane {
namespace {

constexpr FunctionCode Code(std::uint32_t number) { return FunctionCode::FromNumber(number); }

DeviceMacroSlot Macro(std::uint16_t address, const char* name) { return {true, address, name}; }

// Names as the screens give them while the mouse holds `macros`.
BothProfileNames NamesWith(const Mirror& m, const std::vector<DeviceMacroSlot>& macros) {
  static const LanguageSet languages = LanguageSet::LoadBuiltIn();
  CodeNameContext naming;
  naming.language = &languages.Table(3);
  naming.icType = DeviceType::kI2C;
  std::copy(macros.begin(), macros.end(), naming.deviceMacros.begin());
  return NamesOfBothProfiles(m, naming);
}

TEST(MacroReferences, ReferenceCodeIsTheAddressBigEndian) {
  EXPECT_EQ(MacroReferenceCode(Macro(0x0234, "Reload")), Code(0x10023400));
}

TEST(MacroReferences, ButtonsFollowTheirMacroThroughADeletion) {
  const std::vector<DeviceMacroSlot> before = {Macro(0x0200, "Jump"), Macro(0x0240, "Crouch"),
                                               Macro(0x0280, "Sprint")};
  // "Crouch" is deleted; "Sprint" moves down into its place.
  const std::vector<DeviceMacroSlot> after = {Macro(0x0200, "Jump"), Macro(0x0240, "Sprint")};
  Mirror m{};
  StoreButtonCode(m, 2, 3, Code(0x10024000));  // Crouch
  StoreButtonCode(m, 1, 5, Code(0x10028000));  // Sprint
  StoreButtonCode(m, 1, 6, Code(0x10020000));  // Jump, which stays where it was
  StoreButtonCode(m, 1, 1, Code(0x01010000));

  MacroTracking tracking = InitKeysParameters(NamesWith(m, before), before);
  EXPECT_TRUE(tracking.flagged[12 + 2]);
  EXPECT_EQ(tracking.names[12 + 2], "Crouch");
  EXPECT_EQ(std::count(tracking.flagged.begin(), tracking.flagged.end(), true), 3);

  EXPECT_TRUE(RefreshKeysParameters(m, tracking, after));
  EXPECT_EQ(ButtonCode(m, 2, 3), Code(0x00000000)) << "its macro is gone: Key Off";
  EXPECT_EQ(ButtonCode(m, 1, 5), Code(0x10024000)) << "the new address";
  EXPECT_EQ(ButtonCode(m, 1, 6), Code(0x10020000));
  EXPECT_EQ(ButtonCode(m, 1, 1), Code(0x01010000));
  EXPECT_EQ(std::count(tracking.flagged.begin(), tracking.flagged.end(), true), 0);

  // Nothing moved: nothing changes.
  tracking = InitKeysParameters(NamesWith(m, after), after);
  EXPECT_FALSE(RefreshKeysParameters(m, tracking, after));
}

TEST(MacroReferences, LastMacroOfTheNameWins) {
  const std::vector<DeviceMacroSlot> macros = {Macro(0x0200, "Burst"), Macro(0x0230, "Other"),
                                               Macro(0x0260, "Burst")};
  Mirror m{};
  StoreButtonCode(m, 1, 4, Code(0x10020000));
  MacroTracking tracking = InitKeysParameters(NamesWith(m, macros), macros);
  EXPECT_TRUE(RefreshKeysParameters(m, tracking, macros));
  EXPECT_EQ(ButtonCode(m, 1, 4), Code(0x10026000));
}

TEST(MacroReferences, OnlyReferencesFollowAName) {
  // A key combination and a gun key named like macros stay what they are.
  const std::vector<DeviceMacroSlot> before = {Macro(0x0200, "A+B"), Macro(0x0240, "UZI Fire")};
  Mirror m{};
  StoreButtonCode(m, 1, 2, Code(0x02000405));  // A+B
  StoreButtonCode(m, 2, 7, Code(0x0B060300));  // UZI Fire
  const Mirror kept = m;
  MacroTracking tracking = InitKeysParameters(NamesWith(m, before), before);
  EXPECT_TRUE(tracking.flagged[1]);
  EXPECT_TRUE(tracking.flagged[12 + 6]);
  EXPECT_FALSE(RefreshKeysParameters(m, tracking, std::vector<DeviceMacroSlot>{}));
  EXPECT_EQ(m, kept);
  // Unused slots and unnamed buttons are not matched.
  const std::vector<DeviceMacroSlot> unused = {{false, 0x0200, ""}, {false, 0x0240, "A+B"}};
  tracking = InitKeysParameters(NamesWith(m, unused), unused);
  EXPECT_EQ(std::count(tracking.flagged.begin(), tracking.flagged.end(), true), 0);
}

}  // namespace
}  // namespace orvane
