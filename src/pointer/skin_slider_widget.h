#pragma once
// A slider drawn with the skin's pictures: the groove tiled from "Slider_Ruler" over the
// skin's slider background, the knob "Slider_Thumb". A press on the knob drags it; a press
// anywhere else is a click at that pixel. On release the owner hears which it was, so it can
// snap the value to a position the way the page wants.

#include <QColor>
#include <QPixmap>
#include <QSlider>

namespace orvane {

class SkinSlider : public QSlider {
  Q_OBJECT

 public:
  SkinSlider(QWidget* parent, const QString& objectName);

  void SetBackground(const QColor& colour);
  // The groove's usable width: the slider's width less the knob's.
  int TrackWidth() const;
  // A pixel of the track (0 = the knob's centre at the minimum) for a point of the widget.
  int TrackPixel(int widgetX) const;
  // What a user does by dragging the knob to `value` and letting go there.
  void DragAndRelease(int value);

 Q_SIGNALS:
  // The mouse was let go: after a drag (`dragged`) the value is where the knob was left;
  // after a click `trackPixel` is where the click landed.
  void releasedAt(bool dragged, int trackPixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int ThumbLeft() const;
  int ValueAtPixel(int trackPixel) const;
  void LoadPictures();

  QColor background_{20, 20, 24};
  QPixmap ruler_, thumb_;
  bool pressed_ = false;
  bool dragging_ = false;
  int grabOffset_ = 0;
};

}  // namespace orvane
