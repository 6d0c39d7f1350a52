/*
 * Gives the key page its eight combination toggles, each a check picture with a caption above it,
 * and forwards a caption click to one handler with the toggle's number 1..8. ApplyTexts fills the
 * captions from language texts 700..707, all in one shared font size. ShowOn and IsOn keep a
 * toggle's on state in the name of the picture it shows, so that picture is the only record of the
 * state.
 */
#include "buttons/combination_toggles_view.h"

#include <array>

#include "skin/language_table.h"

namespace orvane {

namespace {
constexpr int kFirstTextId = 700;
constexpr int kCaptionWidth = 405, kCaptionHeight = 16;
constexpr int kTextIndent = 6;
// The caption's text starts after the check picture that lies under its left end.
const QString kRoomForPicture = "    ";
}  // namespace

CombinationToggles::CombinationToggles(QWidget* keyPage, std::function<void(int)> onClick) {
  for (int k = 1; k <= kCount; ++k) {
    auto* picture = new PictureLabel(keyPage, QString("Img_ComboKey%1").arg(k));
    // Every toggle starts off until ShowOn changes it.
    picture->SetPicture("CbS_D");
    auto* caption = new CaptionLabel(keyPage, QString("IB_ComboKey%1").arg(k));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->resize(kCaptionWidth, kCaptionHeight);
    caption->setContentsMargins(kTextIndent, 0, 0, 0);
    caption->setCursor(Qt::PointingHandCursor);
    // k is captured by value, so each caption reports its own number.
    QObject::connect(caption, &CaptionLabel::clicked, caption, [onClick, k] { onClick(k); });
    pictures_[static_cast<std::size_t>(k - 1)] = picture;
    captions_[static_cast<std::size_t>(k - 1)] = caption;
  }
}

void CombinationToggles::ApplyTexts(const LanguageTable& language,
                                    const std::function<QFont(const QWidget&)>& fontFor) {
  // All eight captions in one size: the size the longest of them fits in.
  std::array<QString, kCount> texts;
  QFont common;
  for (int k = 1; k <= kCount; ++k) {
    CaptionLabel* caption = captions_[static_cast<std::size_t>(k - 1)];
    QString& text = texts[static_cast<std::size_t>(k - 1)];
    text = kRoomForPicture + QString::fromStdString(language.Text(kFirstTextId + k - 1));
    const QFont fitted = CaptionLabel::FittedFont(text, fontFor(*caption), caption->Room());
    // The first caption seeds the shared font, and after that the smallest fitted size wins. With
    // fitted sizes 9, 8 and 9 points, all eight captions get 8.
    if (k == 1 || fitted.pointSize() < common.pointSize()) common = fitted;
  }
  for (int k = 1; k <= kCount; ++k)
    captions_[static_cast<std::size_t>(k - 1)]->SetTextIn(texts[static_cast<std::size_t>(k - 1)], common);
}

void CombinationToggles::ShowOn(int toggle, bool on) {
  pictures_[static_cast<std::size_t>(toggle - 1)]->SetPicture(on ? "CbS_E" : "CbS_D");
}

bool CombinationToggles::IsOn(int toggle) const {
  // The state is read back from the picture, so ShowOn is the only way to change it.
  return pictures_[static_cast<std::size_t>(toggle - 1)]->Picture() == "CbS_E";
}

}  // namespace orvane
