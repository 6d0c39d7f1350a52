#pragma once
// The engineer page's tab control `Pg_Parameter` with its three sheets: "Operator"
// (`ts_Operator`), "Advanced" (`ts_Engineer`) and "Gun Confirm" (`ts_Gun`). The page's
// controls are built onto the sheets by the subsystems they belong to.

#include <QTabWidget>

namespace orvane {

class EngineerTabs {
 public:
  static constexpr int kLeft = 8, kTop = 44;  // below the page's row of buttons

  EngineerTabs(QWidget* page, int termLanguage);
  QTabWidget* Tabs() const { return tabs_; }
  QWidget* Operator() const { return operator_; }
  QWidget* Engineer() const { return engineer_; }
  QWidget* Gun() const { return gun_; }

 private:
  QTabWidget* tabs_;
  QWidget* operator_;
  QWidget* engineer_;
  QWidget* gun_;
};

}  // namespace orvane
