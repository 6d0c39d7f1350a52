/*
 * Creates the engineer page's tab control below the page's button row, in the term language's font
 * at 9 points, and adds the three sheets in tab order.
 */
#include "pointer/engineer_tabs_view.h"

#include "skin/term_table.h"

namespace orvane {

namespace {
QWidget* Sheet(QTabWidget* tabs, const char* name, const char* caption) {
  auto* sheet = new QWidget;
  sheet->setObjectName(name);
  tabs->addTab(sheet, caption);
  return sheet;
}
}  // namespace

EngineerTabs::EngineerTabs(QWidget* page, int termLanguage) {
  tabs_ = new QTabWidget(page);
  tabs_->setObjectName("Pg_Parameter");
  QFont font(QString::fromUtf8(EngineerFontName(termLanguage).data()));
  font.setPointSize(9);
  tabs_->setFont(font);
  // A 600x400 page gives a 584x348 tab control at (8, 44).
  tabs_->setGeometry(kLeft, kTop, page->width() - 2 * kLeft, page->height() - kTop - kLeft);
  operator_ = Sheet(tabs_, "ts_Operator", "  Operator  ");
  engineer_ = Sheet(tabs_, "ts_Engineer", "  Advanced    ");
  gun_ = Sheet(tabs_, "ts_Gun", "  Gun Confirm  ");
}

}  // namespace orvane
