/*
 * Builds the engineer page's DPI twins on the Operator tab and wires each one to a DpiPage
 * handler. The level group holds the level-count list, the current-level list and eight value
 * lists in two columns. The colour group holds three digit fields per level. The report rate and
 * aim lists sit in the settings column. Lists report through activated, so only user choices reach
 * the page, while colour fields report every text change, including changes made by code.
 * ShowLevelControls shows or hides one level's row in both groups at once.
 */
#include "pointer/engineer_dpi_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include "pointer/dpi_page_view.h"
#include "pointer/engineer_tabs_view.h"
#include "pointer/report_rate.h"
#include "skin/term_table.h"
#include "shell/page_widgets_view.h"

namespace orvane {

namespace {

// Both groups share this top and height, so they stand side by side at the same height.
constexpr int kGroupTop = 404, kGroupHeight = 200;
constexpr int kRowTop = 22, kRowStep = 34, kColourStep = 21;
constexpr int kSettingsLeft = 844, kSettingsTop = 24, kSettingsStep = 28;

// The fourteen entries of the aim list.
constexpr const char* kAimEntries[] = {"200",  "400",  "600",  "800",  "1000", "1200",  "1600",
                                       "2000", "2400", "3200", "4800", "6400", "8000", "10000"};

}  // namespace

EngineerDpi::EngineerDpi(const EngineerTabs& tabs, int termLanguage, const std::vector<QString>& dpiNames,
                         DpiPage& page) {
  QWidget* sheet = tabs.Operator();

  // Levels and values: two columns of five rows.
  auto* levels = new QGroupBox(EngineerTerm(47, termLanguage), sheet);
  levels->setObjectName("gbCPI");
  levels->setGeometry(12, kGroupTop, 420, kGroupHeight);
  // rowAt places a list 86 pixels past its label's left edge, and column 1 starts 204 pixels
  // further right; column 1, row 2 gives x = 8 + 204 + 86 = 298 and y = 22 + 2 * 34 = 90.
  const auto rowAt = [](int column, int row, int width) {
    return QRect(8 + column * 204 + 86, kRowTop + row * kRowStep, width, 24);
  };
  const auto labelAt = [](int column, int row) { return QRect(8 + column * 204, kRowTop + row * kRowStep, 84, 24); };
  EngineerCaption(levels, "lbl_CPISteps", EngineerTerm(48, termLanguage), labelAt(0, 0));
  steps = EngineerList(levels, "cb_CPISteps", rowAt(0, 0, 110));
  for (int n = 1; n <= 8; ++n) steps->addItem(QString::number(n));
  EngineerCaption(levels, "lbl_CurrentCPI", EngineerTerm(49, termLanguage), labelAt(0, 1));
  current = EngineerList(levels, "cb_CurrentCPI", rowAt(0, 1, 110));
  // Levels 1..3 fill rows 2..4 of column 0, below the two top lists, and levels 4..8 fill rows
  // 0..4 of column 1; for example, level 5 lands in column 1, row 1.
  for (int n = 1; n <= 8; ++n) {
    const int column = n <= 3 ? 0 : 1;
    const int row = n <= 3 ? n + 1 : n - 4;
    const auto at = static_cast<std::size_t>(n - 1);
    // Caption terms 50..57 name levels 1..8.
    valueLabels[at] = EngineerCaption(levels, QString("lbl_CPI%1").arg(n), EngineerTerm(49 + n, termLanguage), labelAt(column, row));
    values[at] = EngineerList(levels, QString("cb_CPI%1").arg(n), rowAt(column, row, 110));
    // Every value list gets the same names in the same order, so an entry index is a position in
    // dpiNames for any level.
    for (const QString& name : dpiNames) values[at]->addItem(name);
  }

  // Colours: one row of three fields per level.
  colourGroup = new QGroupBox(EngineerTerm(102, termLanguage), sheet);
  colourGroup->setObjectName("gbCPIColor");
  colourGroup->setGeometry(444, kGroupTop, 388, kGroupHeight);
  static constexpr char kChannels[] = {'R', 'G', 'B'};
  for (int n = 1; n <= 8; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    // Colour rows step 21 pixels from 20, so level 8's row starts at 167 and stays inside the
    // 200-pixel group.
    const int top = 20 + (n - 1) * kColourStep;
    colourRowLabels[at] = EngineerCaption(colourGroup, QString("lbl_CPI%1Color").arg(n), QString("CPI%1").arg(n), QRect(8, top, 50, 20));
    for (int c = 0; c < 3; ++c) {
      const QString name = QString("CPI%1%2").arg(n).arg(kChannels[c]);
      colourLabels[at][static_cast<std::size_t>(c)] =
          EngineerCaption(colourGroup, "lbl_" + name, QString("%1:").arg(kChannels[c]), QRect(64 + c * 106, top, 20, 20));
      QLineEdit* field = DigitsField(colourGroup, "edt_" + name, QRect(86 + c * 106, top, 70, 20), 3);
      colours[at][static_cast<std::size_t>(c)] = field;
      // The lambda captures n and c by value, so each field reports its own 1-based level and its
      // channel (0 R, 1 G, 2 B).
      QObject::connect(field, &QLineEdit::textChanged, &page,
                       [&page, n, c](const QString& text) { page.CPIColourChange(n, c, text); });
    }
  }

  // Report rate and aim DPI in the settings column.
  const auto settingRow = [&](int row, const char* labelName, const QString& label, const char* listName) {
    EngineerCaption(sheet, labelName, label, QRect(kSettingsLeft, kSettingsTop + row * kSettingsStep, 150, 26));
    return EngineerList(sheet, listName, QRect(kSettingsLeft + 150, kSettingsTop + row * kSettingsStep, 190, 26));
  };
  rate = settingRow(2, "lbl_RepRate", EngineerTerm(139, termLanguage), "cb_RepRate");
  // The rate entries follow kReportRates in order, so an entry index is a position in that table.
  for (const int hz : kReportRates) rate->addItem(QString("%1Hz").arg(hz));
  aim = settingRow(3, "lbl_AIM", EngineerTerm(121, termLanguage), "cb_AIM");
  for (const char* entry : kAimEntries) aim->addItem(entry);

  // activated fires on a user's choice but not on setCurrentIndex, so filling these lists from the
  // image does not call back into the page.
  QObject::connect(steps, &QComboBox::activated, &page, [&page](int i) { page.CPIStepsChange(i); });
  QObject::connect(current, &QComboBox::activated, &page, [&page](int i) { page.CurrentCPIChange(i); });
  for (int n = 1; n <= 8; ++n)
    QObject::connect(values[static_cast<std::size_t>(n - 1)], &QComboBox::activated, &page,
                     [&page, n](int i) { page.CPIValueChange(n, i); });
  QObject::connect(rate, &QComboBox::activated, &page, [&page](int i) { page.RepRateChange(i); });
  QObject::connect(aim, &QComboBox::activated, &page, [&page](int i) { page.AIMChange(i); });
}

// level is 1-based (1..8); the label, list, colour row label, three fields and their captions
// change together, so a level's row never shows only in part.
void EngineerDpi::ShowLevelControls(int level, bool on) {
  const auto at = static_cast<std::size_t>(level - 1);
  valueLabels[at]->setVisible(on);
  values[at]->setVisible(on);
  colourRowLabels[at]->setVisible(on);
  for (int c = 0; c < 3; ++c) {
    colours[at][static_cast<std::size_t>(c)]->setVisible(on);
    colourLabels[at][static_cast<std::size_t>(c)]->setVisible(on);
  }
}

}  // namespace orvane
