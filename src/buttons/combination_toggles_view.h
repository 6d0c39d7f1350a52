#pragma once
// The button page's eight combination toggles: a check picture (`Img_ComboKey1`..`8`, "CbS_E"
// on, "CbS_D" off) under a caption label (`IB_ComboKey1`..`8`) whose text leaves room for it.
// The skin table places them; one click handler serves all eight.

#include <QFont>
#include <array>
#include <functional>

#include "shell/picture_label_widget.h"

namespace orvane {

class LanguageTable;

class CombinationToggles {
 public:
  static constexpr int kCount = 8;

  CombinationToggles(QWidget* keyPage, std::function<void(int toggle)> onClick);

  // `fontFor` gives a caption's font at its skin text size.
  void ApplyTexts(const LanguageTable& language, const std::function<QFont(const QWidget&)>& fontFor);
  void ShowOn(int toggle, bool on);  // toggle 1..8
  bool IsOn(int toggle) const;

 private:
  std::array<PictureLabel*, kCount> pictures_{};
  std::array<CaptionLabel*, kCount> captions_{};
};

}  // namespace orvane
