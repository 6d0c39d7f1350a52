#pragma once
// The engineer page's own row of plain push buttons (suffix 6), wired to the same handlers
// as the main buttons of pages 1..5, with captions from the term table; the close picture
// `Btn_Close` at the row's end, and the page's logo `Img_Logo4` (pressing it moves the
// window, like pressing the page itself).

#include <QPushButton>
#include <functional>
#include <vector>

#include "shell/main_buttons_view.h"

class QLabel;

namespace orvane {

class EngineerButtons {
 public:
  EngineerButtons(QWidget* page, int termLanguage, std::function<void(MainAction)> onClick);
  const std::vector<QPushButton*>& Buttons() const { return buttons_; }
  // Keeps the logo above the page's tabs, which are built after it.
  void RaiseLogo();

 private:
  std::vector<QPushButton*> buttons_;
  QLabel* logo_ = nullptr;
};

}  // namespace orvane
