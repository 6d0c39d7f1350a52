/*
 * Two label types for the skinned window. PictureLabel keeps its skin picture by name and sizes
 * itself at once from the picture's known size. It decodes the pixmap only when first shown:
 * SetPicture clears loaded_, then loads at once if the label is already visible, or leaves the
 * load to showEvent. CaptionLabel centres its text over a picture and shrinks the font to fit its
 * width. Both turn mouse events into signals, and CaptionLabel also turns hover into hovered and
 * left.
 */
#include "shell/picture_label_widget.h"

#include <algorithm>

#include <QFontMetrics>
#include <QMouseEvent>

#include "skin/pictures/skin_pictures.h"

namespace orvane {

PictureLabel::PictureLabel(QWidget* parent, const QString& objectName) : QLabel(parent) {
  setObjectName(objectName);
  setAttribute(Qt::WA_TranslucentBackground);
}

void PictureLabel::SetPicture(const QString& name) {
  picture_ = name;
  loaded_ = false;
  const QSize size = SkinPictureSize(name);
  // When the size is not valid the label keeps its current size.
  if (size.isValid()) resize(size);
  if (isVisible()) LoadPixmap();
}

void PictureLabel::LoadPixmap() {
  // Set before loading, so a later show never decodes the same picture again, even if this load
  // gave an empty pixmap.
  loaded_ = true;
  setPixmap(LoadSkinPicture(picture_));
}

void PictureLabel::showEvent(QShowEvent* event) {
  if (!loaded_) LoadPixmap();
  QLabel::showEvent(event);
}

void PictureLabel::mousePressEvent(QMouseEvent* event) {
  Q_EMIT pressed(event);
  QLabel::mousePressEvent(event);
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only when the left button is released inside the label, so moving off before
  // the release cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
  QLabel::mouseReleaseEvent(event);
}

CaptionLabel::CaptionLabel(QWidget* parent, const QString& objectName) : QLabel(parent) {
  setObjectName(objectName);
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TranslucentBackground);
}

void CaptionLabel::SetFittedText(const QString& text, const QFont& font) {
  SetTextIn(text, FittedFont(text, font, Room()));
}

// Leaves 4 pixels of slack in the contents rectangle; a very narrow label gives zero or negative
// room.
int CaptionLabel::Room() const { return contentsRect().width() - 4; }

QFont CaptionLabel::FittedFont(const QString& text, const QFont& font, int room) {
  static constexpr int kSmallestPoints = 7;
  QFont fitted = font;
  const int wide = text.isEmpty() ? 0 : QFontMetrics(fitted).horizontalAdvance(text);
  // Empty text has width 0 and keeps the given font, and a font already at or below 7 points is
  // never changed.
  if (wide > room && fitted.pointSize() > kSmallestPoints) {
    // Text width grows with the point size: start from the size that should just fit, then
    // step down while it is still too wide.
    fitted.setPointSize(std::max(kSmallestPoints, fitted.pointSize() * std::max(room, 1) / wide));
    while (fitted.pointSize() > kSmallestPoints && QFontMetrics(fitted).horizontalAdvance(text) > room)
      fitted.setPointSize(fitted.pointSize() - 1);
  }
  return fitted;
}

void CaptionLabel::SetTextIn(const QString& text, const QFont& fitted) {
  setFont(fitted);
  setText(text);
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
  QLabel::mouseReleaseEvent(event);
}

void CaptionLabel::enterEvent(QEnterEvent* event) {
  Q_EMIT hovered();
  QLabel::enterEvent(event);
}

void CaptionLabel::leaveEvent(QEvent* event) {
  Q_EMIT left();
  QLabel::leaveEvent(event);
}

}  // namespace orvane
