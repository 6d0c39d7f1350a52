/*
 * DpiPage builds the DPI and speed page's widgets on first need and styles them from a DpiPageLook
 * and the language table. It shows the levels, the current level, colours, report rate and aim
 * level from the shared DpiScreenState and the session's image copy. Each user action goes through
 * one change method per setting. That method updates the screen state, then either sends bytes
 * through the session link under the cover callback or, while the session refreshes, edits only
 * the image copy, and then repaints. The showing_ flag is raised around programmatic widget
 * updates, so that the signals those updates fire are not taken as changes.
 */
#include "pointer/dpi_page_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "device/mouse_session.h"
#include "fire/fire_screens_view.h"
#include "pointer/aim_dpi.h"
#include "pointer/dpi_levels.h"
#include "pointer/engineer_dpi_view.h"
#include "pointer/report_rate.h"
#include "pointer/skin_slider_widget.h"
#include "shell/dialogs_view.h"
#include "shell/picture_label_widget.h"
#include "skin/language_table.h"
#include "shell/page_widgets_view.h"

namespace orvane {

namespace {

constexpr int kLevels = image::kMaxDpiLevels;
constexpr QSize kNameSize{40, 20}, kValueSize{60, 18}, kSliderSize{225, 25}, kAimSliderSize{305, 25};
constexpr QSize kRateClickSize{96, 20};
// Shown when an engineer-page aim choice finds no aim key to write.
constexpr const char* kNoAimKeyOnEngineerPage = "Please select a AIM Key in Profile1 to Profile3!";

// The page's static captions and their language ids.
constexpr PageText kTexts[] = {
    {"lbl_DPI_Setting", 809},    {"lbl_DPI_Value", 810},      {"lbl_DPI_Note", 858},
    {"lbl_Rating_Setting", 849}, {"lbl_Rating_Value1", 850},  {"lbl_Rating_Value2", 851},
    {"lbl_Rating_Value3", 852},  {"lbl_Rating_Value4", 853},
};

}  // namespace

DpiPage::DpiPage(Context context) : c_(std::move(context)) {}

DpiPage::~DpiPage() = default;

// While the session refreshes, changes edit only the image copy and send nothing.
bool DpiPage::Refreshing() const { return c_.session->Refreshing(); }

QString DpiPage::Name(int k) const { return QString::fromStdString(GetDisplayByIndex(c_.language(), k)); }

// ApplyTexts returns early, and ShowAll paints no page widgets, while built_ is false, so it is
// set before either runs.
void DpiPage::EnsureBuilt() {
  if (built_) return;
  Build();
  built_ = true;
  ApplyLook();
  ApplyTexts(c_.language(), QString());
  ShowAll();
}

// Creates every control once; the skin look places them later. The aim slider spans 0..1400, with
// 100 per position.
void DpiPage::Build() {
  QWidget* page = c_.page;
  for (int n = 1; n <= kLevels; ++n) BuildLevelRow(n);
  for (int k = 1; k <= 4; ++k) {
    auto* picture = new PictureLabel(page, QString("Img_Rep%1").arg(k));
    picture->SetPicture("RdS_D");
    ratePictures_[static_cast<std::size_t>(k - 1)] = picture;
    PlainLabel(page, QString("lbl_Rating_Value%1").arg(k), {70, 18});
    auto* click = new CaptionLabel(page, QString("lbl_Rep%1").arg(k));
    click->resize(kRateClickSize);
    rateClicks_[static_cast<std::size_t>(k - 1)] = click;
    // Choice k (1..4) becomes report-rate entry k - 1.
    connect(click, &CaptionLabel::clicked, this, [this, k] { ReportRate_OnClick(k); });
  }
  for (const char* name : {"lbl_DPI_Setting", "lbl_DPI_Value", "lbl_DPI_Note", "lbl_Rating_Setting"})
    PlainLabel(page, name, {160, 18});
  aimCaption_ = PlainLabel(page, "lbl_AIMDPI", {120, 20});
  aimCaption_->setText("AIM DPI");
  aimValue_ = PlainLabel(page, "lbl_AIMDPIValue", kValueSize);
  aimSlider_ = new SkinSlider(page, "slider_AIMDPI");
  aimSlider_->resize(kAimSliderSize);
  aimSlider_->setRange(0, kAimSliderMaximum);
  connect(aimSlider_, &QSlider::valueChanged, this, [this](int v) { AimSliderMoved(v); });
  connect(aimSlider_, &SkinSlider::releasedAt, this, [this](bool, int x) { AimSliderReleased(x); });
  if (c_.fire) c_.fire->BuildPanel(page);
}

// Each row's widgets are kept at index n - 1. The slider range follows the DPI list: 15 names give
// 0..1409, with position i at value 100 i.
void DpiPage::BuildLevelRow(int n) {
  QWidget* page = c_.page;
  const auto at = static_cast<std::size_t>(n - 1);
  auto* picture = new PictureLabel(page, QString("Img_DPI%1").arg(n));
  picture->SetPicture("CbS_D");
  connect(picture, &PictureLabel::clicked, this, [this, n] { CurrentDPI_OnClick(n); });
  pictures_[at] = picture;
  auto* name = new CaptionLabel(page, QString("lbl_DPI%1").arg(n));
  name->resize(kNameSize);
  name->setText(QString::number(n));
  name->setAlignment(Qt::AlignCenter);
  connect(name, &CaptionLabel::clicked, this, [this, n] { DPILevel_OnClick(n); });
  names_[at] = name;
  auto* slider = new SkinSlider(page, QString("slider_DPI%1").arg(n));
  slider->resize(kSliderSize);
  slider->setRange(0, DpiSliderMaximum(c_.dpiCount));
  connect(slider, &QSlider::valueChanged, this, [this, n](int v) { SliderMoved(n, v); });
  connect(slider, &SkinSlider::releasedAt, this, [this, n](bool dragged, int x) { SliderReleased(n, dragged, x); });
  sliders_[at] = slider;
  values_[at] = PlainLabel(page, QString("lbl_DPI%1Value").arg(n), kValueSize);
  // The swatch lies under the picture's rim; the click label over both.
  auto* swatch = PlainLabel(page, QString("cs_DPI%1Col").arg(n), {18, 18});
  swatch->setAutoFillBackground(true);
  swatches_[at] = swatch;
  auto* rim = new PictureLabel(page, QString("Img_DPI%1Col").arg(n));
  rim->SetPicture("Col_F");
  rims_[at] = rim;
  auto* click = new CaptionLabel(page, QString("lbl_DPI%1Col").arg(n));
  click->resize(18, 18);
  colourClicks_[at] = click;
  connect(click, &CaptionLabel::clicked, this, [this, n] { ColourClick(n); });
}

// The engineer controls get the first dpiCount DPI names and are then filled from the current
// state.
void DpiPage::BuildEngineerControls(const EngineerTabs& tabs, int termLanguage) {
  std::vector<QString> names;
  for (int k = 1; k <= c_.dpiCount; ++k) names.push_back(Name(k));
  engineer_ = std::make_unique<EngineerDpi>(tabs, termLanguage, names, *this);
  ShowEngineer();
}

// A look may arrive before the page is built; it is stored and then applied by EnsureBuilt.
void DpiPage::SetLook(DpiPageLook look) {
  look_ = std::move(look);
  haveLook_ = true;
  if (built_) {
    ApplyLook();
    ShowLevels();
  }
}

// Level names use a point size one above the values. Each swatch is put under its rim picture, and
// the report-rate click labels are raised above their siblings.
void DpiPage::ApplyLook() {
  if (!haveLook_) return;
  SkinApplier(*c_.page).Apply(look_.layout);
  QFont valueFont = c_.page->font();
  valueFont.setPointSize(look_.textSize);
  QFont nameFont = valueFont;
  nameFont.setPointSize(look_.textSize + 1);
  for (int n = 1; n <= kLevels; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    names_[at]->setFont(nameFont);
    values_[at]->setFont(valueFont);
    SetTextColour(values_[at], look_.notSelected);
    sliders_[at]->SetBackground(look_.sliderBack);
    swatches_[at]->stackUnder(rims_[at]);
  }
  aimSlider_->SetBackground(look_.sliderBack);
  aimValue_->setFont(valueFont);
  SetTextColour(aimValue_, look_.notSelected);
  aimCaption_->setFont(nameFont);
  SetTextColour(aimCaption_, look_.selected);
  for (CaptionLabel* click : rateClicks_) click->raise();
  if (c_.fire) c_.fire->ApplyPanelLook(look_.textSize, look_.notSelected, look_.editBack, look_.editBorder);
}

void DpiPage::ApplyTexts(const LanguageTable& language, const QString& fontFamily) {
  if (!built_) return;
  ApplyPageTexts(*c_.page, language, kTexts, fontFamily);
  if (c_.fire) c_.fire->ApplyPanelTexts(language);
  ShowAll();  // the value names are texts of the language too
}

// Reloads the screen state from the image copy for the profile on show.
void DpiPage::FillScreens() {
  FillDpiScreenState(*c_.state, c_.session->State().ImageMirror, c_.shownProfile());
  ShowAll();
}

// A profile with no aim key shows aim level 1.
void DpiPage::RefreshAIMKey() {
  c_.state->aimLevel = AimLevelOfProfile(c_.session->State().ImageMirror, c_.shownProfile()).value_or(1);
  ShowAim();
  ShowEngineer();
}

void DpiPage::ShowCurrentLevel(int level) {
  c_.state->currentLevel = level;
  ShowCurrent();
  ShowEngineer();
}

// ---- Showing ----

void DpiPage::ShowAll() {
  ShowLevels();
  ShowCurrent();
  ShowColours();
  ShowRate();
  ShowAim();
  ShowEngineer();
}

// Level n's slider shows its remembered index times 100 and its label shows that index's name:
// index 4 gives value 400 and name 5. Levels not in use keep their values, but their slider,
// picture and colour click are disabled.
void DpiPage::ShowLevels() {
  if (!built_) return;
  showing_ = true;
  const DpiScreenState& s = *c_.state;
  for (int n = 1; n <= kLevels; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    const bool on = s.Enabled(n);
    if (haveLook_) SetTextColour(names_[at], on ? look_.selected : look_.notSelected);
    sliders_[at]->setEnabled(on);
    pictures_[at]->setEnabled(on);
    colourClicks_[at]->setEnabled(on);
    const int index = s.remembered[at];
    sliders_[at]->setValue(index * 100);
    values_[at]->setText(Name(index + 1));
  }
  showing_ = false;
}

// currentLevel is 0-based, so the lit picture is level currentLevel + 1.
void DpiPage::ShowCurrent() {
  if (!built_) return;
  for (int n = 1; n <= kLevels; ++n)
    pictures_[static_cast<std::size_t>(n - 1)]->SetPicture(n - 1 == c_.state->currentLevel ? "CbS_E" : "CbS_D");
}

void DpiPage::ShowColourSwatches(bool shown) {
  swatchesShown_ = shown;
  ShowColours();
}

void DpiPage::HideEngineerColours() {
  if (engineer_) engineer_->colourGroup->hide();
}

// The swatch colour is set from the image copy even while hidden, so it is ready when the swatches
// are shown again.
void DpiPage::ShowColours() {
  if (!built_) return;
  const Mirror& m = c_.session->State().ImageMirror;
  for (int n = 1; n <= kLevels; ++n) {
    const Rgb c = DpiColour(m, n);
    const auto at = static_cast<std::size_t>(n - 1);
    for (QWidget* w : {static_cast<QWidget*>(swatches_[at]), static_cast<QWidget*>(rims_[at]),
                       static_cast<QWidget*>(colourClicks_[at])})
      w->setVisible(swatchesShown_);
    QLabel* swatch = swatches_[at];
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
    swatch->setPalette(palette);
  }
}

// Picture k is lit when the k-th entry of kReportRates equals the rate decoded from the options
// byte.
void DpiPage::ShowRate() {
  if (!built_) return;
  const int rate = ReportRateOfByte(c_.session->State().ImageMirror[image::kOptions4]);
  for (int k = 1; k <= 4; ++k)
    ratePictures_[static_cast<std::size_t>(k - 1)]->SetPicture(kReportRates[static_cast<std::size_t>(k - 1)] == rate ? "RdS_E" : "RdS_D");
}

// aimLevel is 1-based, so level 8 puts the slider at 700.
void DpiPage::ShowAim() {
  if (!built_) return;
  showing_ = true;
  const int level = c_.state->aimLevel;
  aimSlider_->setValue((level - 1) * 100);
  aimValue_->setText(Name(level));
  showing_ = false;
}

// Profiles are checked in the order 1, 2, then the engineer profile if that is 1 or 2, and a later
// find overrides an earlier one. With aim keys in both profiles and engineer profile 1, profile
// 1's level wins. Returns the 0-based level, or -1 when no profile holds one.
int DpiPage::EngineerAimIndex() const {
  const Mirror& m = c_.session->State().ImageMirror;
  std::optional<int> level;
  for (const int p : {1, 2, c_.engineerProfile()})
    if (p == 1 || p == 2)
      if (const auto found = AimLevelOfProfile(m, p)) level = found;
  return level ? *level - 1 : -1;
}

void DpiPage::ShowEngineer() {
  if (!engineer_) return;
  EngineerDpi& e = *engineer_;
  const Mirror& m = c_.session->State().ImageMirror;
  const DpiScreenState& s = *c_.state;
  // The flag is restored to its previous value, so a caller that had raised it keeps it raised.
  const bool wasShowing = showing_;
  showing_ = true;
  e.steps->setCurrentIndex(s.levelCount - 1);
  e.current->clear();
  for (int n = 1; n <= s.levelCount; ++n) e.current->addItem(QString("CPI%1").arg(n));
  // A current level beyond the count in use leaves the list unselected.
  e.current->setCurrentIndex(s.currentLevel < s.levelCount ? s.currentLevel : -1);
  for (int n = 1; n <= kLevels; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    // Level 1's controls are always shown, the others only while they are in use.
    e.ShowLevelControls(n, n == 1 || s.Enabled(n));
    const int nibble = DpiValueIndex(m, n);
    // A nibble past the list, such as 15 for no value when there are 15 or fewer names, shows no
    // selection.
    e.values[at]->setCurrentIndex(nibble < e.values[at]->count() ? nibble : -1);
    const Rgb c = DpiColour(m, n);
    const std::array<std::uint8_t, 3> channels{c.r, c.g, c.b};
    for (int ch = 0; ch < 3; ++ch) {
      QLineEdit* field = e.colours[at][static_cast<std::size_t>(ch)];
      const QString text = QString::number(channels[static_cast<std::size_t>(ch)]);
      // A field with focus is left alone, so text being typed is not overwritten.
      if (field->text() != text && !field->hasFocus()) field->setText(text);
    }
  }
  // A rate that is not in the list shows no selection.
  e.rate->setCurrentIndex(ReportRateIndex(ReportRateOfByte(m[image::kOptions4])).value_or(-1));
  e.aim->setCurrentIndex(EngineerAimIndex());
  showing_ = wasShowing;
}

// ---- Changes ----

void DpiPage::Covered(const std::function<void()>& change) {
  if (c_.cover) c_.cover(true);
  change();
  if (c_.cover) c_.cover(false);
}

// With 3 levels in use, clicking level 3 gives count 2 and entry 1. A click on level 1 when it is
// the only level returns here.
void DpiPage::DPILevel_OnClick(int level) {
  const auto count = LevelCountAfterClick(c_.state->levelCount, level);
  if (!count) return;
  CPIStepsChange(*count - 1);
}

// entry is the 0-based last level in use. The screen state follows it even while refreshing, but
// the write is sent only when the session is not refreshing.
void DpiPage::CPIStepsChange(int entry) {
  if (showing_ || entry < 0 || entry >= kLevels) return;
  DpiScreenState& s = *c_.state;
  s.levelCount = entry + 1;
  // The last level in use becomes current, on the screens and in the mouse alike.
  s.currentLevel = entry;
  Covered([&] {
    if (!Refreshing()) WriteDpiLevelCount(c_.session->Link(), c_.session->State().ImageMirror, s.levelCount);
  });
  ShowAll();
}

// Clicks on levels beyond the count in use are ignored.
void DpiPage::CurrentDPI_OnClick(int level) {
  if (!c_.state->Enabled(level)) return;
  CurrentCPIChange(level - 1);
}

void DpiPage::CurrentCPIChange(int entry) {
  if (showing_ || entry < 0 || entry >= c_.state->levelCount) return;
  c_.state->currentLevel = entry;
  Covered([&] {
    if (!Refreshing()) WriteCurrentDpiLevel(c_.session->Link(), c_.session->State().ImageMirror, entry + 1);
  });
  ShowCurrent();
  ShowEngineer();
}

// During a drag only the label follows; nothing is stored or sent until release.
void DpiPage::SliderMoved(int level, int value) {
  if (showing_ || !built_) return;
  values_[static_cast<std::size_t>(level - 1)]->setText(Name(DpiPositionOfValue(value, c_.dpiCount) + 1));
}

void DpiPage::SliderReleased(int level, bool dragged, int trackPixel) {
  SkinSlider* slider = sliders_[static_cast<std::size_t>(level - 1)];
  // A drag snaps the slider's value, while a click maps its pixel on the track: x = 30 on a
  // 225-wide track with 15 names is position 2.
  const int position = dragged ? DpiPositionOfValue(slider->value(), c_.dpiCount)
                               : DpiPositionOfPixel(trackPixel, slider->TrackWidth(), c_.dpiCount);
  // showing_ keeps this setValue from reaching SliderMoved.
  showing_ = true;
  slider->setValue(position * 100);
  showing_ = false;
  values_[static_cast<std::size_t>(level - 1)]->setText(Name(position + 1));
  // Releasing on the remembered position sends nothing.
  if (position == c_.state->remembered[static_cast<std::size_t>(level - 1)]) return;
  CPIValueChange(level, position);
}

void DpiPage::CPIValueChange(int level, int entry) {
  if (showing_ || entry < 0 || entry >= c_.dpiCount) return;
  c_.state->remembered[static_cast<std::size_t>(level - 1)] = entry;
  // While refreshing, only the level's nibble in the image copy is changed, and the current-level
  // writes are left out.
  if (!Refreshing()) {
    Mirror& m = c_.session->State().ImageMirror;
    Covered([&] { WriteDpiLevelValue(c_.session->Link(), m, level, entry, c_.state->currentLevel); });
  } else {
    Mirror& m = c_.session->State().ImageMirror;
    m[DpiValueByte(level)] = PackDpiValue(m[DpiValueByte(level)], level, entry);
  }
  ShowLevels();
  ShowEngineer();
}

// The dialog starts from the level's colour in the image copy, and a cancelled dialog changes
// nothing.
void DpiPage::ColourClick(int level) {
  const Rgb before = DpiColour(c_.session->State().ImageMirror, level);
  const auto chosen = c_.dialogs->ChooseColour(QColor(before.r, before.g, before.b));
  if (!chosen) return;
  const Rgb colour{static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                   static_cast<std::uint8_t>(chosen->blue())};
  // While refreshing, the chosen colour is neither sent nor stored.
  if (!Refreshing()) WriteDpiColour(c_.session->Link(), c_.session->State().ImageMirror, level, colour);
  ShowColours();
  ShowEngineer();
}

void DpiPage::CPIColourChange(int level, int channel, const QString& text) {
  if (showing_) return;
  // toInt gives 0 for empty or non-numeric text, so such text sends 0.
  int value = text.toInt();
  if (value > 255) {
    // Corrected in the field first; the correction's own change sends the byte.
    engineer_->colours[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(channel)]->setText("255");
    return;
  }
  Mirror& m = c_.session->State().ImageMirror;
  if (!Refreshing()) WriteDpiColourByte(c_.session->Link(), m, level, channel, static_cast<std::uint8_t>(value));
  else m[DpiColourOffset(level) + static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>(value);
  ShowColours();
}

void DpiPage::ReportRate_OnClick(int choice) { RepRateChange(choice - 1); }

// entry indexes kReportRates. While refreshing, only the options byte in the image copy is
// rewritten.
void DpiPage::RepRateChange(int entry) {
  if (showing_ || entry < 0 || entry >= static_cast<int>(kReportRates.size())) return;
  const int hz = kReportRates[static_cast<std::size_t>(entry)];
  if (!Refreshing()) {
    Covered([&] { ApplyReportRate(*c_.session, hz, c_.state->reportRate); });
  } else {
    Mirror& m = c_.session->State().ImageMirror;
    m[image::kOptions4] = WithReportRate(m[image::kOptions4], hz);
  }
  ShowRate();
  ShowEngineer();
}

// The label follows only a drag by hand and takes name value / 100 + 1, so a value of 730 shows
// name 8.
void DpiPage::AimSliderMoved(int value) {
  if (showing_ || !built_ || !aimSlider_->isSliderDown()) return;
  aimValue_->setText(Name(value / 100 + 1));
}

void DpiPage::AimSliderReleased(int trackPixel) {
  // The level comes from the release pixel alone, whether or not the slider was dragged.
  const int position = AimPositionOfPixel(trackPixel);
  c_.state->aimLevel = position + 1;
  const AimChange change =
      Refreshing() ? AimChange{} : SettingAIMKey(c_.session->Link(), c_.session->State().ImageMirror, c_.state->aimLevel);
  // When SettingAIMKey changed no keys, the page falls back to level 1 and shows message 105.
  if (!Refreshing() && change.keys == 0) {
    c_.state->aimLevel = 1;
    ShowAim();
    if (engineer_) engineer_->aim->setCurrentIndex(0);
    c_.showMessage(105);
    return;
  }
  ShowAim();
  if (engineer_) engineer_->aim->setCurrentIndex(position < engineer_->aim->count() ? position : -1);
}

void DpiPage::AIMChange(int entry) {
  if (showing_ || entry < 0) return;
  const AimChange change =
      Refreshing() ? AimChange{} : SettingAIMKey(c_.session->Link(), c_.session->State().ImageMirror, entry + 1);
  if (!Refreshing() && change.keys == 0) {
    // Back to what the aim keys hold.
    const int held = EngineerAimIndex();
    engineer_->aim->setCurrentIndex(held);
    c_.state->aimLevel = held >= 0 ? held + 1 : 1;
    ShowAim();
    c_.showText(QString::fromLatin1(kNoAimKeyOnEngineerPage));
    return;
  }
  // While refreshing, the level is taken without writing any key.
  c_.state->aimLevel = entry + 1;
  ShowAim();
}

}  // namespace orvane
