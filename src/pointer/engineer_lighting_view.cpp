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

namespace orvane {

namespace {

constexpr int kBandTop = 332;  // the lighting groups fill the lower part of the Advanced tab
constexpr int kRowTop = 22, kRowStep = 28, kRowHeight = 24;

QString Term(int id, int termLanguage) {
  const auto term = FindTerm(id, termLanguage);
  return term ? QString::fromUtf8(term->data(), static_cast<int>(term->size())) : QString();
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text, QRect at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(at);
  return label;
}

QComboBox* List(QWidget* parent, const QString& name, QRect at) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setGeometry(at);
  return list;
}

QLineEdit* DigitsField(QWidget* parent, const QString& name, QRect at, int maxLength) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setGeometry(at);
  field->setMaxLength(maxLength);
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
  return field;
}

void AddNumbers(QComboBox* list, int first, int last) {
  for (int n = first; n <= last; ++n) list->addItem(QString::number(n));
}

// The breathing fields: name, caption term, most digits.
struct BreathRow {
  const char* name;
  int term;
  BreathField field;
};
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
  modeGroup = new QGroupBox(Term(14, termLanguage), sheet);
  modeGroup->setObjectName("gbLEDMode");
  modeGroup->setGeometry(12, kBandTop, 330, kRowTop + 6 * kRowStep + 8);
  const auto labelAt = [](int row) { return QRect(8, kRowTop + row * kRowStep, 130, kRowHeight); };
  const auto listAt = [](int row) { return QRect(140, kRowTop + row * kRowStep, 180, kRowHeight); };
  Caption(modeGroup, "lbl_LEDMode", Term(16, termLanguage), labelAt(0));
  type = List(modeGroup, "cb_LEDMode", listAt(0));
  for (const int term : {18, 19, 21, 20}) type->addItem(Term(term, termLanguage));
  Caption(modeGroup, "lbl_BreMode", Term(15, termLanguage), labelAt(1));
  mode = List(modeGroup, "cb_BreMode", listAt(1));
  countLabel = Caption(modeGroup, "lbl_LEDNum", Term(17, termLanguage), labelAt(2));
  mcuLedCount = List(modeGroup, "cb_MCULEDNum", listAt(2));
  AddNumbers(mcuLedCount, 4, 13);
  bmrLedCount = List(modeGroup, "cb_LEDNum", listAt(2));
  AddNumbers(bmrLedCount, 1, 7);
  stepLabel = Caption(modeGroup, "lbl_MCULEDStep", Term(22, termLanguage), labelAt(3));
  step = List(modeGroup, "cb_MCULEDStep", listAt(3));
  AddNumbers(step, 0, 7);
  brightnessLabel = Caption(modeGroup, "lbl_MCULEDCtrl", Term(23, termLanguage), labelAt(4));
  brightness = List(modeGroup, "cb_MCULEDCtrl", listAt(4));
  for (const int term : {24, 25}) brightness->addItem(Term(term, termLanguage));
  cpiLedLabel = Caption(modeGroup, "lbl_LEDCPINum", Term(26, termLanguage), labelAt(4));
  cpiLed = List(modeGroup, "cb_LEDCPINum", listAt(4));
  AddNumbers(cpiLed, 1, 7);
  cpiLed->addItem("No Num");
  breathStepLabel = Caption(modeGroup, "lbl_LEDBreStep", Term(27, termLanguage), labelAt(5));
  breathStep = List(modeGroup, "cb_LEDBreStep", listAt(5));
  AddNumbers(breathStep, 0, 15);

  // The mode enables: two columns.
  auto* enableGroup = new QGroupBox(Term(46, termLanguage), sheet);
  enableGroup->setObjectName("gbBreathModeEn");
  enableGroup->setGeometry(354, kBandTop, 236, kRowTop + 7 * kRowStep + 4);
  for (int k = 0; k < 7; ++k) {
    auto* box = new QCheckBox(enableGroup);
    box->setObjectName(QString("cb_Mode%1").arg(k));
    box->setGeometry(8, kRowTop + k * kRowStep, 220, kRowHeight);
    enables[static_cast<std::size_t>(k)] = box;
    QObject::connect(box, &QCheckBox::toggled, &page, [&page, k](bool on) { page.ModeCheckChange(k, on); });
  }

  // Breathing values and the step time.
  auto* breathGroup = new QGroupBox(Term(103, termLanguage), sheet);
  breathGroup->setObjectName("gbLEDBreath");
  breathGroup->setGeometry(602, kBandTop, 200, kRowTop + 5 * kRowStep + 8);
  for (std::size_t i = 0; i < std::size(kBreathRows); ++i) {
    const BreathRow& r = kBreathRows[i];
    const int row = static_cast<int>(i);
    Caption(breathGroup, QString(r.name).replace("edt_", "lbl_"), Term(r.term, termLanguage),
            QRect(8, kRowTop + row * kRowStep, 110, kRowHeight));
    breathing[i] = DigitsField(breathGroup, r.name, QRect(120, kRowTop + row * kRowStep, 70, kRowHeight), 5);
    const BreathField field = r.field;
    QObject::connect(breathing[i], &QLineEdit::textChanged, &page,
                     [&page, field](const QString& text) { page.BreathChange(field, text); });
  }
  Caption(breathGroup, "lbl_StepTime", Term(108, termLanguage), QRect(8, kRowTop + 4 * kRowStep, 110, kRowHeight));
  stepTime = DigitsField(breathGroup, "edt_StepTime", QRect(120, kRowTop + 4 * kRowStep, 70, kRowHeight), 3);
  QObject::connect(stepTime, &QLineEdit::textChanged, &page, [&page](const QString& text) { page.StepTimeChange(text); });

  // The ten colours: a row of three fields each.
  colourGroup = new QGroupBox(Term(71, termLanguage), sheet);
  colourGroup->setObjectName("gbLEDColor");
  colourGroup->setGeometry(824, 8, 404, 24 + 10 * 22 + 6);
  static constexpr char kParts[] = {'R', 'G', 'B'};
  for (int n = 1; n <= 10; ++n) {
    const int top = 22 + (n - 1) * 22;
    for (int part = 0; part < 3; ++part) {
      const QString name = QString("Col%1%2").arg(n).arg(kParts[part]);
      Caption(colourGroup, "lbl_" + name, Term(72 + 3 * (n - 1) + part, termLanguage), QRect(8 + part * 132, top, 82, 20));
      QLineEdit* field = DigitsField(colourGroup, "edt_" + name, QRect(90 + part * 132, top, 38, 20), 3);
      colours[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(part)] = field;
      QObject::connect(field, &QLineEdit::textChanged, &page,
                       [&page, n, part](const QString& text) { page.ColourPartChange(n, part, text); });
    }
  }

  QObject::connect(type, &QComboBox::activated, &page, [&page](int i) { page.LedTypeChange(i); });
  QObject::connect(mode, &QComboBox::activated, &page, [&page](int i) { page.BreModeChange(i); });
  for (QComboBox* strip : {mcuLedCount, step, brightness, bmrLedCount, cpiLed, breathStep})
    QObject::connect(strip, &QComboBox::activated, &page, [&page](int) { page.StripListChange(); });

  QFont font(QString::fromUtf8(EngineerFontName(termLanguage).data()));
  font.setPointSize(9);
  for (QWidget* group : {static_cast<QWidget*>(modeGroup), static_cast<QWidget*>(enableGroup),
                         static_cast<QWidget*>(breathGroup), static_cast<QWidget*>(colourGroup)}) {
    group->setFont(font);
    for (QWidget* w : group->findChildren<QWidget*>()) w->setFont(font);
  }
}

}  // namespace orvane
