#pragma once
// The engineer page's assignment controls: the three profile groups of twelve buttons
// (`btn_Key101`..`btn_Key312`), the nine combination keys (`btn_ComboKey001`..`009`), the
// current-profile lists, each profile's colour list and the "Profile Setting" group that the
// profile switches carry on the "Operator" sheet, and on the "Gun Confirm" sheet the Combo
// Enable lists with the stored choices of the button page's combination toggles.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

namespace orvane {

class EngineerTabs;

// The seven Combo Enable lists, in the order of their masks.
inline constexpr const char* kComboEnableLists[] = {"cb_MidCom", "cb_BackCom", "cb_ForwardCom", "cb_CPICom",
                                                    "cb_CPIICom", "cb_CPIDCom", "cb_GunCom"};
inline constexpr int kComboEnableListCount = 7;

class EngineerKeys {
 public:
  EngineerKeys(const EngineerTabs& tabs, int termLanguage);

  // Every button a menu opens from: the profile groups, then the combination keys.
  const std::vector<QPushButton*>& KeyButtons() const { return keyButtons_; }
  // btn_Key1nn, btn_Key2nn, btn_Key3nn; `button` 1..12.
  QPushButton* ProfileButton(int profile, int button) const;
  QPushButton* ComboKeyButton(int key) const;  // 1..9
  QWidget* ComboKeyGroup() const { return comboGroup_; }

  std::array<QComboBox*, kComboEnableListCount> comboEnable{};
  QComboBox* profile = nullptr;        // cb_Profile
  QComboBox* profileColour = nullptr;  // cb_ProfileColor
  // cb_Profile1Color..cb_Profile3Color: the colour each profile's switches carry.
  std::array<QComboBox*, 3> switchColours{};
  // The Profile Setting group: return to zero, adjust XY, change colour ("Disable"/"Enable")
  // and the offset in hex.
  QComboBox* returnToZero = nullptr;  // cb_RTZ
  QComboBox* adjustXY = nullptr;      // cb_AXY
  QComboBox* changeColour = nullptr;  // cb_CC
  QLineEdit* offset = nullptr;        // edt_OffSet
  QComboBox* ledModeCombination = nullptr;  // cb_ChangeLEDModeFun
  QComboBox* modeSwitchMethod = nullptr;    // cb_ChangeFireFun
  QCheckBox* gunKeySwitch = nullptr;        // cb_IsGunFireMode

 private:
  std::vector<QPushButton*> keyButtons_;
  QWidget* comboGroup_ = nullptr;
};

}  // namespace orvane
