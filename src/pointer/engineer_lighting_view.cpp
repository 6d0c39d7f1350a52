/*
 * Builds the engineer page's lighting twins in four groups on the sheet that tabs.Engineer()
 * returns, and connects each control to a LightingPage handler. Lists report through activated, so
 * only user choices reach the page; checkboxes, breathing fields, the step time and colour fields
 * report every change, including changes made by code. Some strip lists and their labels share one
 * row position, so the LED type must decide elsewhere which of them shows. At the end, every group
 * and all of its children take a 9-point font of the term language's engineer font.
 */
#include "pointer/engineer_lighting_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "pointer/engineer_tabs_view.h"
#include "pointer/lighting_page_view.h"
#include "skin/term_table.h"
#include "shell/page_widgets_view.h"

namespace orvane {

namespace {

constexpr int kBandTop = 332;  // the lighting groups fill the lower part of the Advanced tab
constexpr int kRowTop = 22, kRowStep = 28, kRowHeight = 24;

// Both ends are included, so an entry index is the number minus first; for example, entry 3 of the
// 4..13 list is "7".
void AddNumbers(QComboBox* list, int first, int last) {
  for (int n = first; n <= last; ++n) list->addItem(QString::number(n));
}

// The breathing fields: name, caption term, most digits.
struct BreathRow {
  const char* name;
  int term;
  BreathField field;
};
// The order of these rows sets both their places in the group and their indexes in breathing.
constexpr BreathRow kBreathRows[] = {
    {"edt_Lower", 104, BreathField::kLower},
    {"edt_Upper", 105, BreathField::kUpper},
    {"edt_LowerTime", 106, BreathField::kLowerTime},
    {"edt_UpperTime", 107, BreathField::kUpperTime},
};

}  // namespace

EngineerLighting::EngineerLighting(const EngineerTabs& tabs, int termLanguage, LightingPage& page) {
  QWidget* sheet = tabs.Engineer();

  // Type, mode and the strip lists: one row each; the strip rows share places by type.
  modeGroup = new QGroupBox(EngineerTerm(14, termLanguage), sheet);
  modeGroup->setObjectName("gbLEDMode");
  // The height fits six rows: 22 + 6 * 28 + 8 = 198 pixels.
  modeGroup->setGeometry(12, kBandTop, 330, kRowTop + 6 * kRowStep + 8);
  const auto labelAt = [](int row) { return QRect(8, kRowTop + row * kRowStep, 130, kRowHeight); };
  const auto listAt = [](int row) { return QRect(140, kRowTop + row * kRowStep, 180, kRowHeight); };
  EngineerCaption(modeGroup, "lbl_LEDMode", EngineerTerm(16, termLanguage), labelAt(0));
  type = EngineerList(modeGroup, "cb_LEDMode", listAt(0));
  // Entries follow terms 18, 19, 21, 20 in that order, so entries 2 and 3 show terms 21 and 20.
  for (const int term : {18, 19, 21, 20}) type->addItem(EngineerTerm(term, termLanguage));
  EngineerCaption(modeGroup, "lbl_BreMode", EngineerTerm(15, termLanguage), labelAt(1));
  mode = EngineerList(modeGroup, "cb_BreMode", listAt(1));
  countLabel = EngineerCaption(modeGroup, "lbl_LEDNum", EngineerTerm(17, termLanguage), labelAt(2));
  // mcuLedCount and bmrLedCount both sit on row 2 under one label, just as brightness and cpiLed
  // share row 4; each pair overlaps until one of them is hidden.
  mcuLedCount = EngineerList(modeGroup, "cb_MCULEDNum", listAt(2));
  AddNumbers(mcuLedCount, 4, 13);
  bmrLedCount = EngineerList(modeGroup, "cb_LEDNum", listAt(2));
  AddNumbers(bmrLedCount, 1, 7);
  stepLabel = EngineerCaption(modeGroup, "lbl_MCULEDStep", EngineerTerm(22, termLanguage), labelAt(3));
  step = EngineerList(modeGroup, "cb_MCULEDStep", listAt(3));
  AddNumbers(step, 0, 7);
  brightnessLabel = EngineerCaption(modeGroup, "lbl_MCULEDCtrl", EngineerTerm(23, termLanguage), labelAt(4));
  brightness = EngineerList(modeGroup, "cb_MCULEDCtrl", listAt(4));
  for (const int term : {24, 25}) brightness->addItem(EngineerTerm(term, termLanguage));
  cpiLedLabel = EngineerCaption(modeGroup, "lbl_LEDCPINum", EngineerTerm(26, termLanguage), labelAt(4));
  cpiLed = EngineerList(modeGroup, "cb_LEDCPINum", listAt(4));
  AddNumbers(cpiLed, 1, 7);
  // "No Num" comes after 1..7 as entry 7.
  cpiLed->addItem("No Num");
  breathStepLabel = EngineerCaption(modeGroup, "lbl_LEDBreStep", EngineerTerm(27, termLanguage), labelAt(5));
  breathStep = EngineerList(modeGroup, "cb_LEDBreStep", listAt(5));
  AddNumbers(breathStep, 0, 15);

  // The mode enables: two columns.
  auto* enableGroup = new QGroupBox(EngineerTerm(46, termLanguage), sheet);
  enableGroup->setObjectName("gbBreathModeEn");
  // Seven checkbox rows: 22 + 7 * 28 + 4 = 218 pixels.
  enableGroup->setGeometry(354, kBandTop, 236, kRowTop + 7 * kRowStep + 4);
  for (int k = 0; k < 7; ++k) {
    auto* box = new QCheckBox(enableGroup);
    box->setObjectName(QString("cb_Mode%1").arg(k));
    box->setGeometry(8, kRowTop + k * kRowStep, 220, kRowHeight);
    enables[static_cast<std::size_t>(k)] = box;
    // k is 0-based, like the cb_Mode0..cb_Mode6 names, and goes to the page unchanged.
    QObject::connect(box, &QCheckBox::toggled, &page, [&page, k](bool on) { page.ModeCheckChange(k, on); });
  }

  // Breathing values and the step time.
  auto* breathGroup = new QGroupBox(EngineerTerm(103, termLanguage), sheet);
  breathGroup->setObjectName("gbLEDBreath");
  breathGroup->setGeometry(602, kBandTop, 200, kRowTop + 5 * kRowStep + 8);
  for (std::size_t i = 0; i < std::size(kBreathRows); ++i) {
    const BreathRow& r = kBreathRows[i];
    const int row = static_cast<int>(i);
    // The caption's object name is the field's name with edt_ turned into lbl_, for example
    // lbl_LowerTime.
    EngineerCaption(breathGroup, QString(r.name).replace("edt_", "lbl_"), EngineerTerm(r.term, termLanguage),
            QRect(8, kRowTop + row * kRowStep, 110, kRowHeight));
    // Each breathing field is given 5 as its most digits; the step time gets 3.
    breathing[i] = DigitsField(breathGroup, r.name, QRect(120, kRowTop + row * kRowStep, 70, kRowHeight), 5);
    const BreathField field = r.field;
    QObject::connect(breathing[i], &QLineEdit::textChanged, &page,
                     [&page, field](const QString& text) { page.BreathChange(field, text); });
  }
  // The step time takes row 4, the fifth row, below the four breathing rows (top 22 + 4 * 28 =
  // 134).
  EngineerCaption(breathGroup, "lbl_StepTime", EngineerTerm(108, termLanguage), QRect(8, kRowTop + 4 * kRowStep, 110, kRowHeight));
  stepTime = DigitsField(breathGroup, "edt_StepTime", QRect(120, kRowTop + 4 * kRowStep, 70, kRowHeight), 3);
  QObject::connect(stepTime, &QLineEdit::textChanged, &page, [&page](const QString& text) { page.StepTimeChange(text); });

  // The ten colours: a row of three fields each.
  colourGroup = new QGroupBox(EngineerTerm(71, termLanguage), sheet);
  colourGroup->setObjectName("gbLEDColor");
  // This group sits near the tab's top instead of the band; its height is 24 + 10 * 22 + 6 = 250
  // pixels for ten rows.
  colourGroup->setGeometry(824, 8, 404, 24 + 10 * 22 + 6);
  static constexpr char kParts[] = {'R', 'G', 'B'};
  for (int n = 1; n <= 10; ++n) {
    const int top = 22 + (n - 1) * 22;
    for (int part = 0; part < 3; ++part) {
      const QString name = QString("Col%1%2").arg(n).arg(kParts[part]);
      // Caption terms run from 72 to 101, three per colour, as 72 + 3(n-1) + part; for example,
      // colour 10's blue caption is term 101.
      EngineerCaption(colourGroup, "lbl_" + name, EngineerTerm(72 + 3 * (n - 1) + part, termLanguage), QRect(8 + part * 132, top, 82, 20));
      QLineEdit* field = DigitsField(colourGroup, "edt_" + name, QRect(90 + part * 132, top, 38, 20), 3);
      colours[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(part)] = field;
      QObject::connect(field, &QLineEdit::textChanged, &page,
                       [&page, n, part](const QString& text) { page.ColourPartChange(n, part, text); });
    }
  }

  QObject::connect(type, &QComboBox::activated, &page, [&page](int i) { page.LedTypeChange(i); });
  QObject::connect(mode, &QComboBox::activated, &page, [&page](int i) { page.BreModeChange(i); });
  // All six strip lists share one handler and pass no index, so the page reads every list itself.
  for (QComboBox* strip : {mcuLedCount, step, brightness, bmrLedCount, cpiLed, breathStep})
    QObject::connect(strip, &QComboBox::activated, &page, [&page](int) { page.StripListChange(); });

  QFont font(QString::fromUtf8(EngineerFontName(termLanguage).data()));
  font.setPointSize(9);
  for (QWidget* group : {static_cast<QWidget*>(modeGroup), static_cast<QWidget*>(enableGroup),
                         static_cast<QWidget*>(breathGroup), static_cast<QWidget*>(colourGroup)}) {
    group->setFont(font);
    // findChildren searches recursively, so nested widgets get the font too, not just direct
    // children.
    for (QWidget* w : group->findChildren<QWidget*>()) w->setFont(font);
  }
}

}  // namespace orvane
