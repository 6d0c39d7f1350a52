#pragma once
// The lighting page (`gbPage3`): the mode tiles, the speed bars, the ten base colours and,
// for MCU LED strips, the strip brightness and step. Its twins on the engineer page
// (EngineerLighting: the LED type, the mode list and enables, the breathing values, the colour
// fields and the strip lists) change the same settings; this class serves both, and whichever
// control changes a setting, both show it.
//
// The page's controls are built the first time it is shown; until then the settings live in
// the image and in the lighting screen state, from which the page fills itself when built.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "pointer/lighting_page_skin_view.h"
#include "pointer/lighting_settings.h"
#include "pointer/lighting_writes.h"

class QLabel;
class QRadioButton;
class QWidget;

namespace orvane {

class CaptionLabel;
class Dialogs;
class EngineerLighting;
class EngineerTabs;
class LanguageTable;
class MouseSession;
class PictureLabel;
class SkinSlider;

class LightingPage : public QObject {
  Q_OBJECT

 public:
  struct Context {
    QWidget* page = nullptr;  // gbPage3
    MouseSession* session = nullptr;
    Dialogs* dialogs = nullptr;
    int dpiLedStatus = 0;  // DPILED_Status: 1 lights the chosen speed bar only
    int numOrder = 0;      // Num_Order: strip scale ascending (0), descending (1), hidden (-1)
    std::function<const LanguageTable&()> language;
    std::function<void(bool on)> cover;               // Disable_All_3 over the page
    std::function<void(bool shown)> showDpiSwatches;  // the DPI page's colour swatches (Sync hides them)
    std::function<void()> hideDpiColourGroup;         // gbCPIColor, hidden by a type change
  };

  explicit LightingPage(Context context);
  ~LightingPage() override;

  void EnsureBuilt();
  bool Built() const { return built_; }
  void BuildEngineerControls(const EngineerTabs& tabs, int termLanguage);

  // The screens are filled from the image (with Refreshing set).
  void FillScreens();
  void SetLook(LightingPageLook look);
  // Captions only: a language change never talks to the mouse.
  void ApplyTexts(const LanguageTable& language, const QString& fontFamily);
  const LightingScreenState& State() const { return state_; }

  // ---- What the controls do (public so both pages' controls and the tests reach them) ----
  void TileClick(int tile);                  // Img_LED1..7, lbl_LED1..7
  void FallTime_OnClick(int level);          // Img_Fall1..10
  void ColourClick(int colour);              // lbl_Col1..10
  void BrightnessClick(bool full);           // Img_MCULED3Control (full), Img_MCULED6Control (half)
  void StripSliderReleased(bool dragged, int trackPixel);
  // The engineer twins.
  void LedTypeChange(int comboIndex);        // cb_LEDMode
  void BreModeChange(int entry);             // cb_BreMode
  void ModeCheckChange(int box, bool on);    // cb_Mode0..6
  void StepTimeChange(const QString& text);  // edt_StepTime
  void BreathChange(BreathField field, const QString& text);      // edt_Lower ..
  void ColourPartChange(int colour, int part, const QString& text);  // edt_Col1R ..
  void StripListChange();                    // cb_MCULEDNum, cb_MCULEDCtrl, cb_LEDNum, ...

 private:
  void Build();
  void ApplyLook();
  void ShowAll();
  void ShowTiles();
  void ShowBars();
  void ShowColours();
  void ShowStrip();
  void ShowEngineer();
  void ShowModeList();
  QString ModeText(const std::optional<NameRef>& name) const;
  bool Refreshing() const;
  bool HaveMouse() const;
  void Covered(const std::function<void()>& change);
  void ChooseTile(int tile);
  void SendStripSettings();

  Context c_;
  int termLanguage_;  // the engineer page's term language, fixed for the run
  LightingScreenState state_;
  bool built_ = false;
  bool showing_ = false;  // controls are being set from the state: their signals do nothing
  LightingPageLook look_;
  bool haveLook_ = false;
  std::array<PictureLabel*, 7> tiles_{};
  std::array<CaptionLabel*, 7> tileCaptions_{};
  std::array<QRadioButton*, 7> tileRadios_{};
  std::array<PictureLabel*, 10> bars_{};
  std::array<QLabel*, 10> barNumbers_{};
  std::array<QLabel*, 10> swatches_{};
  std::array<CaptionLabel*, 10> colourClicks_{};
  PictureLabel* fullPicture_ = nullptr;
  PictureLabel* halfPicture_ = nullptr;
  CaptionLabel* fullCaption_ = nullptr;
  CaptionLabel* halfCaption_ = nullptr;
  SkinSlider* stepSlider_ = nullptr;
  std::array<QLabel*, 8> stepNumbers_{};
  std::unique_ptr<EngineerLighting> engineer_;
};

}  // namespace orvane
