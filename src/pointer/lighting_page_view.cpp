/*
 * Builds and runs the lighting page: seven mode tiles with captions and hidden radios, ten speed
 * bars, and ten colour swatches. It also holds the MCULED strip brightness choices with the step
 * slider and scale and, once BuildEngineerControls has run, the engineer tab's lighting controls.
 * state_ is the single copy everything is drawn from: FillScreens refills it from the session, and
 * the Show methods redraw from it. Each handler updates state_ and sends to the mouse through the
 * session's link and image mirror only while the session is not refreshing, mostly inside Covered,
 * then redraws what changed. Widgets exist only after EnsureBuilt; until then the Show methods
 * leave them alone.
 */
#include "pointer/lighting_page_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "device/mouse_session.h"
#include "pointer/engineer_lighting_view.h"
#include "pointer/lighting_modes.h"
#include "pointer/skin_slider_widget.h"
#include "pointer/strip_slider.h"
#include "shell/dialogs_view.h"
#include "shell/picture_label_widget.h"
#include "skin/language_table.h"
#include "skin/term_table.h"
#include "shell/page_widgets_view.h"

namespace orvane {

namespace {

// kTiles equals kLightingModePositions; kBars is the number of speed levels and kColours the
// number of colour slots.
constexpr int kTiles = 7, kBars = 10, kColours = 10;
// Where the page's own drawing puts what the skin does not place: the speed bars in the
// speed row, the colour swatches in the sockets of the colour panel.
constexpr QPoint kFirstBar{600, 391};
constexpr int kBarStep = 29;
constexpr QSize kBarNumberSize{26, 16};
// Colour n sits in column (n - 1) % 5 and row (n - 1) / 5, so colour 7 gets the socket at (611,
// 261).
constexpr int kSocketLeft[] = {518, 611, 704, 797, 890};
constexpr int kSocketTop[] = {196, 261};
constexpr QSize kSocketSize{85, 56}, kSwatchSize{44, 24};
constexpr QSize kTileCaptionSize{236, 20}, kBrightnessCaptionSize{136, 20};
constexpr QSize kStepSliderSize{7 * kStripStepPixels + 25, 25};

// The page's static captions and their language ids.
constexpr PageText kTexts[] = {
    {"lbl_LED_Effect_Setting", 812}, {"lbl_LED_Effect_Slow", 813}, {"lbl_LED_Effect_Fast", 814},
    {"lbl_LED_Mode", 821},           {"lbl_LED_Color", 822},       {"lbl_MCULED3Control", 830},
    {"lbl_MCULED6Control", 831},
};

// Part 0 is red, 1 is green and any other value is blue; the returned reference lets callers write
// the part in place.
std::uint8_t& Part(Rgb& c, int part) { return part == 0 ? c.r : part == 1 ? c.g : c.b; }

}  // namespace

// The page's mode captions follow the term language of the environment's locale, not the language
// passed to BuildEngineerControls.
LightingPage::LightingPage(Context context)
    : c_(std::move(context)), termLanguage_(TermLanguageForLocale(LocaleNameFromEnvironment())) {}

LightingPage::~LightingPage() = default;

bool LightingPage::Refreshing() const { return c_.session->Refreshing(); }

void LightingPage::EnsureBuilt() {
  // Building happens once; built_ is set before ApplyTexts and ShowAll because they skip their
  // widgets while it is false.
  if (built_) return;
  Build();
  built_ = true;
  ApplyLook();
  ApplyTexts(c_.language(), QString());
  ShowAll();
}

void LightingPage::Build() {
  QWidget* page = c_.page;
  for (int k = 1; k <= kTiles; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    auto* tile = new PictureLabel(page, QString("Img_LED%1").arg(k));
    tile->SetPicture("RdS_D");
    connect(tile, &PictureLabel::clicked, this, [this, k] { TileClick(k); });
    tiles_[at] = tile;
    auto* caption = new CaptionLabel(page, QString("lbl_LED%1").arg(k));
    caption->resize(kTileCaptionSize);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(caption, &CaptionLabel::clicked, this, [this, k] { TileClick(k); });
    tileCaptions_[at] = caption;
    auto* radio = new QRadioButton(page);
    radio->setObjectName(QString("rb_LED%1").arg(k));
    // The page sets each of them: Qt's automatic exclusiveness would reach the window's own
    // page radios, which are ancestors' children.
    radio->setAutoExclusive(false);
    // The radios are never shown; ShowTiles keeps their checked state in line with the chosen
    // tile.
    radio->hide();
    tileRadios_[at] = radio;
  }
  for (int k = 1; k <= kBars; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    // Bar k sits 29 pixels right of the previous one, starting from (600, 391), so bar 10 is at
    // (861, 391) with its number 20 pixels lower.
    const QPoint place = kFirstBar + QPoint((k - 1) * kBarStep, 0);
    auto* bar = new PictureLabel(page, QString("Img_Fall%1").arg(k));
    bar->SetPicture("Bar1_D");
    bar->move(place);
    connect(bar, &PictureLabel::clicked, this, [this, k] { FallTime_OnClick(k); });
    bars_[at] = bar;
    QLabel* number = PlainLabel(page, QString("lbl_Fall%1").arg(k), kBarNumberSize);
    number->setText(QString::number(k));
    number->setAlignment(Qt::AlignCenter);
    number->move(place + QPoint(0, 20));
    barNumbers_[at] = number;
  }
  for (int n = 1; n <= kColours; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    const QRect socket(QPoint(kSocketLeft[(n - 1) % 5], kSocketTop[(n - 1) / 5]), kSocketSize);
    QLabel* swatch = PlainLabel(page, QString("cs_Col%1").arg(n), kSwatchSize);
    // The swatch is centred in its socket 8 pixels below the top; the click label covers the whole
    // socket with the number at its bottom, and ApplyLook raises it above the swatch.
    swatch->move(socket.center().x() - kSwatchSize.width() / 2, socket.top() + 8);
    swatch->setAutoFillBackground(true);
    swatches_[at] = swatch;
    auto* click = new CaptionLabel(page, QString("lbl_Col%1").arg(n));
    click->setGeometry(socket);
    click->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    click->setContentsMargins(0, 0, 0, 4);
    click->setText(QString::number(n));
    connect(click, &CaptionLabel::clicked, this, [this, n] { ColourClick(n); });
    colourClicks_[at] = click;
  }
  fullPicture_ = new PictureLabel(page, "Img_MCULED3Control");
  halfPicture_ = new PictureLabel(page, "Img_MCULED6Control");
  fullCaption_ = new CaptionLabel(page, "lbl_MCULED3Control");
  halfCaption_ = new CaptionLabel(page, "lbl_MCULED6Control");
  for (CaptionLabel* caption : {fullCaption_, halfCaption_}) {
    caption->resize(kBrightnessCaptionSize);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  connect(fullPicture_, &PictureLabel::clicked, this, [this] { BrightnessClick(true); });
  connect(fullCaption_, &CaptionLabel::clicked, this, [this] { BrightnessClick(true); });
  connect(halfPicture_, &PictureLabel::clicked, this, [this] { BrightnessClick(false); });
  connect(halfCaption_, &CaptionLabel::clicked, this, [this] { BrightnessClick(false); });
  stepSlider_ = new SkinSlider(page, "slider_MCULEDStep");
  stepSlider_->resize(kStepSliderSize);
  // Each strip step is 100 slider units, so value / 100 is the step, and the release handler
  // rounds to it.
  stepSlider_->setRange(0, (kStripSteps - 1) * 100);
  stepSlider_->setSingleStep(100);
  stepSlider_->setPageStep(100);
  connect(stepSlider_, &SkinSlider::releasedAt, this,
          [this](bool dragged, int x) { StripSliderReleased(dragged, x); });
  for (int k = 1; k <= kStripSteps; ++k) {
    QLabel* number = PlainLabel(page, QString("lbl_MCULEDStep_%1").arg(k), {kStripStepPixels, 16});
    number->setText(QString::number(k));
    stepNumbers_[static_cast<std::size_t>(k - 1)] = number;
  }
  // A label is made only when the page has no QLabel of that name yet.
  for (const PageText& t : kTexts)
    if (!page->findChild<QLabel*>(t.control)) PlainLabel(page, t.control, {200, 20});
}

void LightingPage::BuildEngineerControls(const EngineerTabs& tabs, int termLanguage) {
  // The engineer controls are built with this page and filled from state_ at once.
  engineer_ = std::make_unique<EngineerLighting>(tabs, termLanguage, *this);
  ShowEngineer();
}

void LightingPage::SetLook(LightingPageLook look) {
  look_ = std::move(look);
  haveLook_ = true;
  // Before EnsureBuilt the look is only stored; EnsureBuilt applies it afterwards.
  if (built_) {
    ApplyLook();
    ShowAll();
  }
}

void LightingPage::ApplyLook() {
  // Without a SetLook call nothing is applied, so the LightingPageLook defaults are never used
  // here.
  if (!haveLook_) return;
  SkinApplier(*c_.page).Apply(look_.layout);
  QFont numberFont = c_.page->font();
  numberFont.setPointSize(look_.textSize);
  for (QLabel* number : barNumbers_) {
    number->setFont(numberFont);
    SetTextColour(number, look_.text);
  }
  // The scale numbers under the strip slider, in the order the layout asks for.
  for (int k = 1; k <= kStripSteps; ++k) {
    // numOrder 1 reverses the scale: the leftmost slot gets the highest number, kStripSteps, and
    // the rightmost slot gets 1; any other value keeps 1 on the left.
    const int named = c_.numOrder == 1 ? kStripSteps + 1 - k : k;
    QLabel* number = stepNumbers_[static_cast<std::size_t>(named - 1)];
    number->setFont(numberFont);
    SetTextColour(number, look_.text);
    // Slot k sits stepDistance pixels after slot k - 1, starting 1 pixel right of and 24 pixels
    // below the slider's skin position.
    number->move(look_.stepSlider.x() + look_.stepDistance * (k - 1) + 1, look_.stepSlider.y() + 24);
  }
  stepSlider_->SetBackground(look_.sliderBack);
  for (CaptionLabel* click : colourClicks_) {
    click->setFont(numberFont);
    SetTextColour(click, look_.text);
    click->raise();
  }
}

void LightingPage::ApplyTexts(const LanguageTable& language, const QString& fontFamily) {
  if (!built_) return;
  ApplyPageTexts(*c_.page, language, kTexts, fontFamily);
  ShowTiles();
  ShowModeList();
}

void LightingPage::FillScreens() {
  // Rebuilds state_ from the chip type and the session state, then redraws every part.
  FillLightingState(state_, c_.session->DeviceICType(), c_.session->State());
  ShowAll();
}

QString LightingPage::ModeText(const std::optional<NameRef>& name) const {
  // No name means an unchecked position, which shows as the dashed placeholder.
  if (!name) return QStringLiteral("------");
  return QString::fromStdString(ModeNameText(*name, c_.language(), termLanguage_));
}

// ---- Showing ----

void LightingPage::ShowAll() {
  ShowTiles();
  ShowBars();
  ShowColours();
  ShowStrip();
  ShowEngineer();
}

void LightingPage::ShowTiles() {
  if (!built_) return;
  for (int k = 1; k <= kTiles; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const bool shown = TileShown(state_.type, state_.checks, k);
    tiles_[at]->setVisible(shown);
    tileCaptions_[at]->setVisible(shown);
    // Every tile keeps its caption text even while hidden; only the chosen tile shows the enabled
    // picture.
    tiles_[at]->SetPicture(k == state_.tile ? "RdS_E" : "RdS_D");
    tileCaptions_[at]->setText(ModeText(ModeName(state_.type, k)));
    Quietly(tileRadios_[at], [&] { tileRadios_[at]->setChecked(k == state_.tile); });
  }
}

void LightingPage::ShowBars() {
  if (!built_) return;
  for (int k = 1; k <= kBars; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    // With dpiLedStatus 1 only the level's own bar is lit, otherwise every bar up to it: level 4
    // lights bar 4 alone, or bars 1..4.
    const bool lit = c_.dpiLedStatus == 1 ? k == state_.speedLevel : k <= state_.speedLevel;
    bars_[at]->SetPicture(lit ? "Bar1_E" : "Bar1_D");
    bars_[at]->setEnabled(state_.barsEnabled);
  }
}

void LightingPage::ShowColours() {
  // Sync has no colours; the DPI swatch callback is told this even before the page is built.
  const bool shown = state_.type != LedType::kSync;
  if (c_.showDpiSwatches) c_.showDpiSwatches(shown);
  if (!built_) return;
  for (int n = 1; n <= kColours; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    swatches_[at]->setVisible(shown);
    colourClicks_[at]->setVisible(shown);
    const Rgb c = state_.colours[at];
    QPalette palette = swatches_[at]->palette();
    palette.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
    swatches_[at]->setPalette(palette);
  }
}

void LightingPage::ShowStrip() {
  if (!built_) return;
  const bool mcu = state_.type == LedType::kMCULED;
  for (QWidget* w : {static_cast<QWidget*>(fullPicture_), static_cast<QWidget*>(halfPicture_),
                     static_cast<QWidget*>(fullCaption_), static_cast<QWidget*>(halfCaption_),
                     static_cast<QWidget*>(stepSlider_)})
    w->setVisible(mcu);
  // numOrder -1 hides the scale numbers altogether.
  for (QLabel* number : stepNumbers_) number->setVisible(mcu && c_.numOrder != -1);
  fullPicture_->SetPicture(state_.strip.full ? "RdS_E" : "RdS_D");
  halfPicture_->SetPicture(state_.strip.full ? "RdS_D" : "RdS_E");
  // For RGB the slider holds rgbStripIndex, for the other types strip.step, at 100 units a step.
  const int position = state_.type == LedType::kRGB ? state_.rgbStripIndex : state_.strip.step;
  Quietly(stepSlider_, [&] { stepSlider_->setValue(position * 100); });
}

void LightingPage::ShowModeList() {
  if (!engineer_) return;
  QComboBox* list = engineer_->mode;
  Quietly(list, [&] {
    list->clear();
    for (const auto& entry : ModeList(state_.type, state_.checks)) list->addItem(ModeText(entry));
    // No entry, or an entry past the list's end such as entry 5 in Sync's three-entry list, leaves
    // nothing selected.
    list->setCurrentIndex(state_.entry && *state_.entry < list->count() ? *state_.entry : -1);
  });
}

void LightingPage::ShowEngineer() {
  if (!engineer_) return;
  EngineerLighting& e = *engineer_;
  const bool wasShowing = showing_;
  // While showing_ is set, the change handlers ignore the signals these setters raise; the
  // previous value is restored at the end so a nested call does not clear an outer one.
  showing_ = true;
  const LedType type = state_.type;
  const LedTypeRow& row = LedTypeRowOf(type);
  e.type->setCurrentIndex(type == LedType::kNone ? -1 : row.comboIndex);
  for (int k = 0; k < 7; ++k) {
    QCheckBox* box = e.enables[static_cast<std::size_t>(k)];
    box->setVisible(k < row.checkBoxes);
    box->setText(ModeText(ModeName(type, k + 1)));
    box->resize(box->sizeHint().width(), box->height());  // a click beside the name is no click
    box->setChecked(state_.checks[static_cast<std::size_t>(k)]);
  }
  ShowModeList();
  const auto setText = [](QLineEdit* field, int value) {
    const QString text = QString::number(value);
    // A field the user is typing in, or one already showing the value, is not rewritten.
    if (field->text() != text && !field->hasFocus()) field->setText(text);
  };
  for (std::size_t i = 0; i < e.breathing.size(); ++i) setText(e.breathing[i], state_.breathing[i]);
  setText(e.stepTime, state_.stepTime);
  for (int n = 1; n <= kColours; ++n) {
    Rgb c = state_.colours[static_cast<std::size_t>(n - 1)];
    for (int part = 0; part < 3; ++part)
      setText(e.colours[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(part)], Part(c, part));
  }
  // The strip lists of the type.
  const bool mcu = type == LedType::kMCULED, bmr = type == LedType::kBMRLED;
  e.countLabel->setVisible(mcu || bmr);
  e.mcuLedCount->setVisible(mcu);
  e.bmrLedCount->setVisible(bmr);
  e.stepLabel->setVisible(mcu || bmr);
  e.step->setVisible(mcu || bmr);
  e.brightnessLabel->setVisible(mcu);
  e.brightness->setVisible(mcu);
  e.cpiLedLabel->setVisible(bmr);
  e.cpiLed->setVisible(bmr);
  e.breathStepLabel->setVisible(bmr);
  e.breathStep->setVisible(bmr);
  const StripSettings& s = state_.strip;
  // Combo indices are offset from the stored counts: MCU LED count 4 and BMR LED count 1 are both
  // index 0, and StripListChange adds the offsets back.
  e.mcuLedCount->setCurrentIndex(s.mcuLedCount - 4);
  e.step->setCurrentIndex(s.step);
  e.brightness->setCurrentIndex(s.full ? 1 : 0);
  e.bmrLedCount->setCurrentIndex(s.bmrLedCount - 1);
  e.cpiLed->setCurrentIndex(s.cpiLed);
  e.breathStep->setCurrentIndex(s.breathStep);
  showing_ = wasShowing;
}

// ---- Changes ----

void LightingPage::Covered(const std::function<void()>& change) {
  // The cover callback, when set, is raised before the change runs and lowered after it.
  if (c_.cover) c_.cover(true);
  change();
  if (c_.cover) c_.cover(false);
}

void LightingPage::ChooseTile(int tile) {
  // Tile and entry always move together: tile = entry + 1.
  state_.tile = tile;
  state_.entry = tile - 1;
}

void LightingPage::TileClick(int tile) {
  // A click on a tile out of range, or on a hidden one whose position is unchecked, does nothing.
  if (tile < 1 || tile > kTiles || !TileShown(state_.type, state_.checks, tile)) return;
  ChooseTile(tile);
  // Here the bars follow the tile rule, so tile 1 enables them; BreModeChange instead uses the
  // mode byte rule, which disables them for the first mode.
  state_.barsEnabled = SpeedBarsEnabledForTile(tile);
  // While the session refreshes, the choice only changes state_ and the screen; nothing is sent.
  if (!Refreshing())
    Covered([&] {
      SendLedModeTile(c_.session->Link(), c_.session->State().ImageMirror, state_.type, state_.checks, tile);
    });
  ShowTiles();
  ShowBars();
  ShowEngineer();
}

void LightingPage::BreModeChange(int entry) {
  if (showing_) return;
  const auto list = ModeList(state_.type, state_.checks);
  if (entry < 0 || entry >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(entry)]) {
    ShowModeList();  // a placeholder cannot be chosen: the list shows the mode in use again
    return;
  }
  ChooseTile(entry + 1);
  Mirror& m = c_.session->State().ImageMirror;
  if (!Refreshing()) Covered([&] { SendLedModeEntry(c_.session->Link(), m, state_.type, state_.checks, entry); });
  // The bars follow the entry's code: RGB entry 0 is code 0x00, nibble 0, the first mode, so the
  // bars go off.
  state_.barsEnabled = SpeedBarsEnabledForByte(state_.type, LedModeCode(state_.type, entry));
  ShowTiles();
  ShowBars();
  ShowEngineer();
}

void LightingPage::ModeCheckChange(int box, bool on) {
  if (showing_ || box < 0 || box >= kLightingModePositions) return;
  ModeChecks checks = state_.checks;
  checks[static_cast<std::size_t>(box)] = on;
  // During a refresh only state_ takes the new checks. Otherwise ChangeModeEnables receives state_
  // and the new checks, and this branch does not assign state_.checks itself; the bars are then
  // rechecked for the current entry.
  if (Refreshing()) {
    state_.checks = checks;
  } else {
    Covered([&] { ChangeModeEnables(c_.session->Link(), c_.session->State().ImageMirror, state_, checks); });
    if (state_.entry)
      state_.barsEnabled = SpeedBarsEnabledForByte(state_.type, LedModeCode(state_.type, *state_.entry));
  }
  ShowAll();
}

void LightingPage::FallTime_OnClick(int level) {
  // Levels outside 1..10, or clicks while the bars are disabled, are ignored; the step time is
  // derived from the level.
  if (level < 1 || level > kBars || !state_.barsEnabled) return;
  state_.speedLevel = level;
  state_.stepTime = StepOfSpeedLevel(level);
  if (!Refreshing()) Covered([&] { SendSpeedLevel(c_.session->Link(), c_.session->State().ImageMirror, level); });
  ShowBars();
  ShowEngineer();
}

void LightingPage::StepTimeChange(const QString& text) {
  if (showing_) return;
  // Text that is not a number reads as 0.
  const int value = text.toInt();
  if (value > 255) {
    engineer_->stepTime->setText("255");  // the correction's own change sends it
    return;
  }
  state_.stepTime = value;
  // One typed step time also sets the speed level and the RGB strip index, so the bars and the
  // slider redraw together.
  state_.speedLevel = SpeedLevelOfStep(value);
  state_.rgbStripIndex = RgbStripIndexOfStep(value);
  if (!Refreshing()) SendStepTime(c_.session->Link(), c_.session->State().ImageMirror, value);
  ShowBars();
  ShowStrip();
}

void LightingPage::BreathChange(BreathField field, const QString& text) {
  if (showing_) return;
  // The text is read as long long so a long typed number is compared unchanged; a value that
  // ClampBreathing alters is written back, and that write's own change event stores and sends it.
  const long long typed = text.toLongLong();
  const int value = ClampBreathing(field, typed);
  QLineEdit* edit = engineer_->breathing[static_cast<std::size_t>(field)];
  if (value != typed) {
    edit->setText(QString::number(value));  // the correction's own change sends it
    return;
  }
  state_.breathing[static_cast<std::size_t>(field)] = value;
  if (!Refreshing()) SendBreathing(c_.session->Link(), c_.session->State().ImageMirror, field, value);
}

void LightingPage::ColourClick(int colour) {
  if (colour < 1 || colour > kColours) return;
  // No dialog opens while the session refreshes, and a cancelled dialog leaves the colour as it
  // was.
  if (Refreshing()) return;
  Rgb& c = state_.colours[static_cast<std::size_t>(colour - 1)];
  const auto chosen = c_.dialogs->ChooseColour(QColor(c.r, c.g, c.b));
  if (!chosen) return;
  c = Rgb{static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
          static_cast<std::uint8_t>(chosen->blue())};
  Covered([&] { SendPickedLightingColour(c_.session->Link(), c_.session->State().ImageMirror, colour, c); });
  ShowColours();
  ShowEngineer();
}

void LightingPage::ColourPartChange(int colour, int part, const QString& text) {
  if (showing_) return;
  const int value = text.toInt();
  if (value > 255) {
    engineer_->colours[static_cast<std::size_t>(colour - 1)][static_cast<std::size_t>(part)]->setText("255");
    return;
  }
  // The part is written into state_ first, so the swatch redraw shows the typed value.
  Part(state_.colours[static_cast<std::size_t>(colour - 1)], part) = static_cast<std::uint8_t>(value);
  if (!Refreshing())
    SendLightingColourPart(c_.session->Link(), c_.session->State().ImageMirror, colour, part, value);
  ShowColours();
}

void LightingPage::BrightnessClick(bool full) {
  // Brightness exists only for MCULED; for other types the clicks are ignored.
  if (state_.type != LedType::kMCULED) return;
  state_.strip.full = full;
  SendStripSettings();
}

void LightingPage::StripSliderReleased(bool dragged, int trackPixel) {
  // A drag rounds the slider value to the nearest step (249 gives 2, 250 gives 3), while a click
  // converts the track pixel with StripStepOfPixel; the slider then snaps to the exact step.
  const int position = dragged ? (stepSlider_->value() + 50) / 100 : StripStepOfPixel(trackPixel);
  if (state_.type == LedType::kRGB) state_.rgbStripIndex = position;
  state_.strip.step = position;
  Quietly(stepSlider_, [&] { stepSlider_->setValue(position * 100); });
  SendStripSettings();
}

void LightingPage::StripListChange() {
  if (showing_ || !engineer_) return;
  const EngineerLighting& e = *engineer_;
  StripSettings& s = state_.strip;
  // Every list is read back into the strip settings, with each offset undone, whichever list
  // changed.
  s.mcuLedCount = e.mcuLedCount->currentIndex() + 4;
  s.step = e.step->currentIndex();
  s.full = e.brightness->currentIndex() == 1;
  s.bmrLedCount = e.bmrLedCount->currentIndex() + 1;
  s.cpiLed = e.cpiLed->currentIndex();
  s.breathStep = e.breathStep->currentIndex();
  // RGB keeps its strip index equal to the step.
  if (state_.type == LedType::kRGB) state_.rgbStripIndex = s.step;
  SendStripSettings();
}

void LightingPage::SendStripSettings() {
  if (!Refreshing()) {
    MouseSession& session = *c_.session;
    Covered([&] { SendStrip(session.Link(), session.State(), state_.type, state_.strip); });
    if (state_.type == LedType::kRGB) {
      // For RGB, the step time and speed level are reread from the mirror's step-time byte after
      // the send, so the bars show what the image holds.
      state_.stepTime = session.State().ImageMirror[image::kLedStepTime];
      state_.speedLevel = SpeedLevelOfStep(state_.stepTime);
    }
  }
  ShowBars();
  ShowStrip();
  ShowEngineer();
}

void LightingPage::LedTypeChange(int comboIndex) {
  if (showing_) return;
  const auto type = LedTypeOfComboIndex(comboIndex);
  if (!type) return;
  MouseSession& session = *c_.session;
  // The type combo stays disabled until the change and the redraw are done.
  if (engineer_) engineer_->type->setEnabled(false);
  state_.type = *type;
  session.ForceLedType(*type);
  if (!Refreshing()) Covered([&] { SendLedType(session.Link(), session.State().ImageMirror, *type, state_); });
  // The current entry is kept across the type change, so entry 4 becomes tile 5, and the bars
  // follow the new type's mode byte rule.
  if (state_.entry) {
    state_.tile = *state_.entry + 1;
    state_.barsEnabled = SpeedBarsEnabledForByte(*type, LedModeCode(*type, *state_.entry));
  }
  // Colours are edited through the swatches, whatever the type.
  if (engineer_) engineer_->colourGroup->hide();
  if (c_.hideDpiColourGroup) c_.hideDpiColourGroup();
  ShowAll();
  if (engineer_) engineer_->type->setEnabled(true);
}

}  // namespace orvane
