#pragma once
// The engineer page's DPI controls on the Operator tab: the number of levels, the current
// level, each level's value list and colour fields (group "CPI Color"), the report rate and
// the aim DPI list. They are the twins of the DPI page's controls; DpiPage serves both.

#include <QString>
#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvane {

class DpiPage;
class EngineerTabs;

class EngineerDpi {
 public:
  EngineerDpi(const EngineerTabs& tabs, int termLanguage, const std::vector<QString>& dpiNames, DpiPage& page);

  // `TLEnableCPI`n`Param` / `TLDisableCPI`n`Param`: level n's label, list and colour fields
  // with their labels shown or hidden.
  void ShowLevelControls(int level, bool on);

  QComboBox* steps = nullptr;    // cb_CPISteps: "1".."8"
  QComboBox* current = nullptr;  // cb_CurrentCPI: "CPI1".."CPIn"
  std::array<QComboBox*, 8> values{};        // cb_CPI1..cb_CPI8
  std::array<QLabel*, 8> valueLabels{};      // lbl_CPI1..lbl_CPI8
  std::array<std::array<QLineEdit*, 3>, 8> colours{};  // edt_CPI1R..edt_CPI8B
  std::array<std::array<QLabel*, 3>, 8> colourLabels{};
  std::array<QLabel*, 8> colourRowLabels{};  // lbl_CPI1Color..: the level of a colour row
  QGroupBox* colourGroup = nullptr;          // gbCPIColor
  QComboBox* rate = nullptr;     // cb_RepRate
  QComboBox* aim = nullptr;      // cb_AIM
};

}  // namespace orvane
