#pragma once
// The engineer page's lighting controls on the Advanced tab: the LED type and mode with the
// strip lists (group `gbLEDMode`), the mode enables (`gbBreathModeEn`), the breathing values
// and step time (`gbLEDBreath`) and the thirty colour fields (`gbLEDColor`). They are the twins
// of the lighting page's controls; LightingPage serves both.

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvane {

class EngineerTabs;
class LightingPage;

class EngineerLighting {
 public:
  EngineerLighting(const EngineerTabs& tabs, int termLanguage, LightingPage& page);

  QGroupBox* modeGroup = nullptr;    // gbLEDMode
  QComboBox* type = nullptr;         // cb_LEDMode: RGB, Sync, MCU, BMR LED
  QComboBox* mode = nullptr;         // cb_BreMode
  std::array<QCheckBox*, 7> enables{};  // cb_Mode0..cb_Mode6
  std::array<QLineEdit*, 4> breathing{};  // edt_Lower, edt_Upper, edt_LowerTime, edt_UpperTime
  QLineEdit* stepTime = nullptr;     // edt_StepTime
  QGroupBox* colourGroup = nullptr;  // gbLEDColor
  std::array<std::array<QLineEdit*, 3>, 10> colours{};  // edt_Col1R .. edt_Col10B
  // The strip lists and their labels; which of them show depends on the type.
  QComboBox* mcuLedCount = nullptr;  // cb_MCULEDNum: "4".."13"
  QComboBox* step = nullptr;         // cb_MCULEDStep: "0".."7"
  QComboBox* brightness = nullptr;   // cb_MCULEDCtrl: Half Light, All Light
  QComboBox* bmrLedCount = nullptr;  // cb_LEDNum: "1".."7"
  QComboBox* cpiLed = nullptr;       // cb_LEDCPINum: "1".."7", "No Num"
  QComboBox* breathStep = nullptr;   // cb_LEDBreStep: "0".."15"
  QLabel* countLabel = nullptr;      // lbl_LEDNum
  QLabel* stepLabel = nullptr;       // lbl_MCULEDStep
  QLabel* brightnessLabel = nullptr; // lbl_MCULEDCtrl
  QLabel* cpiLedLabel = nullptr;     // lbl_LEDCPINum
  QLabel* breathStepLabel = nullptr; // lbl_LEDBreStep
};

}  // namespace orvane
