#pragma once
// The DPI and speed page (`gbPage2`): the eight DPI levels (a name to add or remove the level,
// a picture to make it current, a slider for its value, a swatch for its colour), the report
// rate, the aim DPI and, beside them, the fire-key panel. Its twins on the engineer page
// (EngineerDpi) change the same settings; whichever control changes one, both show it.
//
// The page's controls are built the first time it is shown; until then the settings live in
// the image and in the DPI screen state, from which the page fills itself when built.

#include <QColor>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "pointer/dpi_page_skin_view.h"
#include "pointer/dpi_screen_state.h"

class QLabel;
class QWidget;

namespace orvane {

class CaptionLabel;
class Dialogs;
class EngineerDpi;
class EngineerTabs;
class FireScreens;
class LanguageTable;
class MouseSession;
class PictureLabel;
class SkinSlider;

class DpiPage : public QObject {
  Q_OBJECT

 public:
  struct Context {
    QWidget* page = nullptr;  // gbPage2
    MouseSession* session = nullptr;
    Dialogs* dialogs = nullptr;
    DpiScreenState* state = nullptr;
    FireScreens* fire = nullptr;
    int dpiCount = 15;                          // DPI_Count: positions of the level sliders
    std::function<const LanguageTable&()> language;
    std::function<int()> shownProfile;          // 1 office, 2 game
    std::function<int()> engineerProfile;       // cb_Profile's profile: 1, 2 or 3
    std::function<void(bool on)> cover;         // Disable_All_2 over the page
    std::function<void(int id)> showMessage;    // a language table message
    std::function<void(const QString&)> showText;
  };

  explicit DpiPage(Context context);
  ~DpiPage() override;

  // Builds the controls when the page is first shown.
  void EnsureBuilt();
  bool Built() const { return built_; }
  // The engineer page's twins, built with that page.
  void BuildEngineerControls(const EngineerTabs& tabs, int termLanguage);

  // The screens are filled from the image (with Refreshing set): the state first, then the
  // controls that exist.
  void FillScreens();
  // The skin set's look (read with the rest of the skin; applied now or when built) and texts.
  void SetLook(DpiPageLook look);
  void ApplyTexts(const LanguageTable& language, const QString& fontFamily);
  // The mode buttons changed the shown profile: the aim slider shows its aim keys.
  void RefreshAIMKey();
  // The mouse's own DPI key changed the level: pictures, radios and the engineer list.
  void ShowCurrentLevel(int level);
  // The lighting type decides: Sync LEDs show no colours, so the level swatches go.
  void ShowColourSwatches(bool shown);
  // A lighting type change hides the engineer page's colour fields (gbCPIColor).
  void HideEngineerColours();

  // ---- What the controls do (public so both pages' controls and the tests reach them) ----
  void DPILevel_OnClick(int level);
  void CurrentDPI_OnClick(int level);
  void SliderReleased(int level, bool dragged, int trackPixel);
  void SliderMoved(int level, int value);
  void ColourClick(int level);
  void ReportRate_OnClick(int choice);  // 1..4
  void AimSliderReleased(int trackPixel);
  void AimSliderMoved(int value);
  // The engineer twins.
  void CPIStepsChange(int entry);
  void CurrentCPIChange(int entry);
  void CPIValueChange(int level, int entry);
  void CPIColourChange(int level, int channel, const QString& text);
  void RepRateChange(int entry);
  void AIMChange(int entry);

 private:
  void Build();
  void BuildLevelRow(int level);
  void ApplyLook();
  // Everything the controls show, from the image and the state.
  void ShowAll();
  void ShowLevels();
  void ShowCurrent();
  void ShowColours();
  void ShowRate();
  void ShowAim();
  void ShowEngineer();
  QString Name(int k) const;  // name k (1-based) of the DPI list
  bool Refreshing() const;
  // Runs a change with the page covered.
  void Covered(const std::function<void()>& change);
  // The aim level the engineer page's list shows: the aim keys of both profiles, those of
  // the profile chosen in cb_Profile winning.
  int EngineerAimIndex() const;

  Context c_;
  bool built_ = false;
  bool showing_ = false;  // the controls are being set from the state: their signals do nothing
  DpiPageLook look_;
  bool haveLook_ = false;
  bool swatchesShown_ = true;
  std::array<PictureLabel*, 8> pictures_{};
  std::array<CaptionLabel*, 8> names_{};
  std::array<SkinSlider*, 8> sliders_{};
  std::array<QLabel*, 8> values_{};
  std::array<QLabel*, 8> swatches_{};
  std::array<PictureLabel*, 8> rims_{};           // Img_DPI1Col..: the swatches' frames
  std::array<CaptionLabel*, 8> colourClicks_{};   // lbl_DPI1Col..
  std::array<CaptionLabel*, 4> rateClicks_{};     // lbl_Rep1..4
  std::array<PictureLabel*, 4> ratePictures_{};
  SkinSlider* aimSlider_ = nullptr;
  QLabel* aimValue_ = nullptr;
  QLabel* aimCaption_ = nullptr;
  std::unique_ptr<EngineerDpi> engineer_;
};

}  // namespace orvane
