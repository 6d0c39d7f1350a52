/*
 * Paints a horizontal QSlider from skin pictures and turns presses into either a knob drag or a
 * click. A press records whether the knob was hit and where, a move changes the value only during
 * a drag, and a release emits releasedAt with a track pixel so the owner can snap the value.
 * ThumbLeft and ValueAtPixel map between value and pixel over TrackWidth.
 */
#include "pointer/skin_slider_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "skin/pictures/skin_pictures.h"

namespace orvane {

namespace {
constexpr int kThumbSize = 25;
}  // namespace

SkinSlider::SkinSlider(QWidget* parent, const QString& objectName) : QSlider(Qt::Horizontal, parent) {
  setObjectName(objectName);
  setFocusPolicy(Qt::NoFocus);
  setTracking(true);
}

void SkinSlider::SetBackground(const QColor& colour) {
  background_ = colour;
  update();
}

void SkinSlider::LoadPictures() {
  // The pictures load on the first paint and are tried again while still null.
  if (ruler_.isNull()) ruler_ = LoadSkinPicture(QStringLiteral("Slider_Ruler"));
  if (thumb_.isNull()) thumb_ = LoadSkinPicture(QStringLiteral("Slider_Thumb"));
}

// At least 1, so ValueAtPixel never divides by zero on a narrow widget.
int SkinSlider::TrackWidth() const { return std::max(1, width() - kThumbSize); }

int SkinSlider::TrackPixel(int widgetX) const { return widgetX - kThumbSize / 2; }

int SkinSlider::ThumbLeft() const {
  const int span = std::max(1, maximum() - minimum());
  // Example: width 125 gives a track of 100. With range 0..700, value 350 puts the knob's left
  // edge at 350 * 100 / 700 = 50.
  return static_cast<int>(static_cast<long long>(value() - minimum()) * TrackWidth() / span);
}

int SkinSlider::ValueAtPixel(int trackPixel) const {
  const int x = std::clamp(trackPixel, 0, TrackWidth());
  return minimum() + static_cast<int>(static_cast<long long>(x) * (maximum() - minimum()) / TrackWidth());
}

void SkinSlider::DragAndRelease(int value) {
  setSliderDown(true);
  setValue(value);
  setSliderDown(false);
  // Reports the knob's centre as the release point, as if the user let go on it.
  Q_EMIT releasedAt(true, TrackPixel(ThumbLeft() + kThumbSize / 2));
}

void SkinSlider::paintEvent(QPaintEvent*) {
  LoadPictures();
  QPainter p(this);
  p.fillRect(rect(), background_);
  const int top = (height() - kThumbSize) / 2;
  if (!ruler_.isNull()) p.drawTiledPixmap(QRect(0, top, width(), kThumbSize), ruler_);
  const QRect knob(ThumbLeft(), top, kThumbSize, kThumbSize);
  if (!thumb_.isNull()) p.drawPixmap(knob.topLeft(), thumb_);
  if (!isEnabled()) p.fillRect(rect(), QColor(0, 0, 0, 120));
}

void SkinSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int x = event->position().toPoint().x();
  pressed_ = true;
  dragging_ = x >= ThumbLeft() && x < ThumbLeft() + kThumbSize;
  // This offset keeps the grabbed point of the knob under the cursor during the drag.
  grabOffset_ = x - ThumbLeft();
  if (dragging_) setSliderDown(true);
  event->accept();
}

void SkinSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  setValue(ValueAtPixel(event->position().toPoint().x() - grabOffset_));
  event->accept();
}

void SkinSlider::mouseReleaseEvent(QMouseEvent* event) {
  // A release with no earlier left press on this widget is ignored.
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  const bool dragged = dragging_;
  dragging_ = false;
  if (dragged) setSliderDown(false);
  Q_EMIT releasedAt(dragged, TrackPixel(event->position().toPoint().x()));
  event->accept();
}

}  // namespace orvane
