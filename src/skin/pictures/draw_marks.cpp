// Small control pictures: choice and check marks, level bars, the colour swatch frame, the
// slider's track and thumb, and the icons of the macro rows.
#include "skin/pictures/paint_kit.h"
#include "skin/pictures/picture_catalogue.h"

namespace orvane {
namespace {

using namespace paint;

// Every picture starts here and calls p.end() before returning its image, which releases the
// painter from it.
void Begin(QPainter& p, QImage& image) {
  p.begin(&image);
  p.setRenderHint(QPainter::Antialiasing);
}

// A sunken round well with a ring, accent-coloured when on and light steel when off; only the on
// state adds a lit dot in the centre.
QImage DrawRadio(QSize s, bool on) {
  const Palette& c = Colours();
  QImage image = NewPicture(s);
  QPainter p;
  Begin(p, image);
  // The half-pixel inset puts 1-pixel strokes on pixel centres: on a 15x15 picture the ellipse
  // spans 0.5 to 14.5.
  const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
  QPainterPath ring;
  ring.addEllipse(r);
  DrawWell(p, ring);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(on ? c.accent : c.steelLight, 1.2));
  p.drawEllipse(r.adjusted(1, 1, -1, -1));
  if (on) {
    const QPointF m = r.center();
    // The gradient centre is moved one pixel up and left so the dot reads as lit from there; its
    // 4.5 radius just covers the 3.6 dot.
    QRadialGradient dot(m - QPointF(1, 1), 4.5);
    dot.setColorAt(0, QColor(220, 248, 255));
    dot.setColorAt(0.5, c.accent);
    dot.setColorAt(1, c.accentDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(m, 3.6, 3.6);
  }
  p.end();
  return image;
}

QImage DrawCheck(QSize s, bool on) {
  const Palette& c = Colours();
  QImage image = NewPicture(s);
  QPainter p;
  Begin(p, image);
  const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
  const QPainterPath box = ChamferRect(r, 3, 0, 3, 0);
  if (on) {
    // On draws a raised blue plate, off a sunken well; the rim stroke below changes colour to
    // match.
    DrawPlate(p, box, QColor(20, 160, 215), c.accentDark);
  } else {
    DrawWell(p, box);
  }
  StrokeInside(p, box, 1, 1, on ? QColor(140, 230, 255) : c.steel);
  if (on) {
    p.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tick uses fixed coordinates that fit the 16x16 size catalogued for the check box;
    // another size would put it off-centre.
    p.drawPolyline(QPolygonF({QPointF(4, 8.2), QPointF(7, 11.2), QPointF(12.2, 4.8)}));
  }
  p.end();
  return image;
}

// One segment of a level bar, drawn as a slanted block.
QImage DrawBar(QSize s, bool on) {
  const Palette& c = Colours();
  QImage image = NewPicture(s);
  QPainter p;
  Begin(p, image);
  QPainterPath block;
  // The top edge runs from x 5 to width-1 and the bottom from 1 to width-5, leaning the block
  // right by four pixels; on 26x18 that is 5..25 over 1..21.
  block.addPolygon(QPolygonF({QPointF(5, 1), QPointF(s.width() - 1, 1),
                              QPointF(s.width() - 5, s.height() - 1), QPointF(1, s.height() - 1)}));
  block.closeSubpath();
  if (on) {
    // The glow is the accent colour at alpha 120 of 255, drawn before the plate so the plate
    // covers its inner part.
    DrawGlow(p, block, QColor(c.accent.red(), c.accent.green(), c.accent.blue(), 120), 1);
    DrawPlate(p, block, QColor(90, 220, 255), c.accentDeep);
  } else {
    DrawWell(p, block);
    StrokeInside(p, block, 1, 1, QColor(c.steel.red(), c.steel.green(), c.steel.blue(), 150));
  }
  p.end();
  return image;
}

// Frame over a colour swatch: only the rim is painted, the middle stays clear.
QImage DrawSwatchFrame(QSize s) {
  const Palette& c = Colours();
  QImage image = NewPicture(s);
  QPainter p;
  Begin(p, image);
  const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
  const QPainterPath outline = ChamferRect(r, 3, 0, 3, 0);
  // No brush, so the middle stays transparent and the swatch beneath shows through.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c.ink, 1));
  p.drawPath(outline);
  StrokeInside(p, outline, 1, 1.5, c.steelLight);
  // The dark line deeper inside the rim gives the frame its depth.
  StrokeInside(p, outline, 2.5, 1, QColor(0, 0, 0, 150));
  // A glint on the upper left.
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  // Fixed coordinates: a five-pixel line one row in from the top-left corner.
  p.drawLine(QPointF(4, 2), QPointF(9, 2));
  p.end();
  return image;
}

// Track piece of a slider: a horizontal groove that tiles seamlessly from left to right.
QImage DrawSliderRuler(QSize s) {
  const Palette& c = Colours();
  QImage image = NewPicture(s);
  QPainter p;
  Begin(p, image);
  // Antialiasing is off so the bands fill whole pixel rows and neighbouring tiles meet without
  // blurred seams.
  p.setRenderHint(QPainter::Antialiasing, false);
  // For a 25-pixel height mid is 12: shadow on row 9, groove rows 10..13, accent rows 11..12,
  // highlight row 14, tick rows 17..19.
  const int mid = s.height() / 2;
  p.fillRect(QRect(0, mid - 3, s.width(), 1), QColor(0, 0, 0, 200));
  p.fillRect(QRect(0, mid - 2, s.width(), 4), c.wellTop);
  // Drawn after the groove, which it overlaps; the later fill must stay on top.
  p.fillRect(QRect(0, mid - 1, s.width(), 2), c.accentDark);
  p.fillRect(QRect(0, mid + 2, s.width(), 1), QColor(255, 255, 255, 34));
  // Scale tick at the middle of each piece.
  p.fillRect(QRect(s.width() / 2, mid + 5, 1, 3), c.steel);
  p.end();
  return image;
}

QImage DrawSliderThumb(QSize s) {
  const Palette& c = Colours();
  QImage image = NewPicture(s);
  QPainter p;
  Begin(p, image);
  // On 25x25 the centre is 12.5,12.5, and the 9.5 knob radius leaves three pixels each side.
  const QPointF m(s.width() / 2.0, s.height() / 2.0);
  QPainterPath knob;
  knob.addEllipse(m, 9.5, 9.5);
  DrawGlow(p, knob, QColor(c.accent.red(), c.accent.green(), c.accent.blue(), 150), 2);
  DrawPlate(p, knob, QColor(78, 86, 100), QColor(24, 28, 34));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c.accent, 1.6));
  p.drawEllipse(m, 7.2, 7.2);
  QRadialGradient core(m - QPointF(1, 1), 4);
  core.setColorAt(0, QColor(230, 250, 255));
  core.setColorAt(1, c.accent);
  p.setPen(Qt::NoPen);
  p.setBrush(core);
  p.drawEllipse(m, 2.6, 2.6);
  p.end();
  return image;
}

// The icons the macro content list draws before each row: a clock for a delay, a key going
// down for a press, a key coming up for a release, crossed arrows for a movement.
enum class RowIcon { kDelay, kPress, kRelease, kMove };

QImage DrawRowIcon(QSize s, RowIcon kind) {
  const Palette& c = Colours();
  QImage image = NewPicture(s);
  QPainter p;
  Begin(p, image);
  // Inset by 1.5 so the 1.4-wide strokes stay inside; on 16x16 r spans 1.5 to 14.5 around the
  // centre 8,8.
  const QRectF r(1.5, 1.5, s.width() - 3, s.height() - 3);
  const QPointF m = r.center();
  p.setBrush(Qt::NoBrush);
  // The delay icon uses the dim text colour, every other kind the accent colour.
  p.setPen(QPen(kind == RowIcon::kDelay ? c.textDim : c.accent, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (kind) {
    case RowIcon::kDelay:
      p.drawEllipse(r);
      // Clock hands: one from near the top of the face to the centre, then one out to the right.
      p.drawPolyline(QPolygonF({QPointF(m.x(), r.top() + 3), m, QPointF(r.right() - 3.5, m.y())}));
      break;
    case RowIcon::kPress:
    case RowIcon::kRelease: {
      // A key cap, with an arrow down (press) or up (release) above it.
      const QRectF cap(r.left() + 1, m.y() + 1, r.width() - 2, r.height() / 2 - 1);
      p.drawRoundedRect(cap, 2, 2);
      const bool down = kind == RowIcon::kPress;
      // A press points down from the top to y 7, just above the cap; a release points up from y 7
      // to the top at 1.5.
      const qreal tip = down ? m.y() - 1 : r.top();
      const qreal tail = down ? r.top() : m.y() - 1;
      p.drawLine(QPointF(m.x(), tail), QPointF(m.x(), tip));
      // The arrowhead wings sit three pixels behind the tip, on the side the shaft comes from.
      const qreal back = down ? tip - 3 : tip + 3;
      p.drawPolyline(QPolygonF({QPointF(m.x() - 3, back), QPointF(m.x(), tip), QPointF(m.x() + 3, back)}));
      break;
    }
    case RowIcon::kMove:
      p.drawLine(QPointF(r.left(), m.y()), QPointF(r.right(), m.y()));
      p.drawLine(QPointF(m.x(), r.top()), QPointF(m.x(), r.bottom()));
      for (const QPointF& tip : {QPointF(r.left(), m.y()), QPointF(r.right(), m.y())}) {
        // Wings point back towards the centre: the left tip takes +3, the right tip -3.
        const qreal back = tip.x() < m.x() ? 3 : -3;
        p.drawPolyline(QPolygonF({QPointF(tip.x() + back, m.y() - 3), tip, QPointF(tip.x() + back, m.y() + 3)}));
      }
      for (const QPointF& tip : {QPointF(m.x(), r.top()), QPointF(m.x(), r.bottom())}) {
        const qreal back = tip.y() < m.y() ? 3 : -3;
        p.drawPolyline(QPolygonF({QPointF(m.x() - 3, tip.y() + back), tip, QPointF(m.x() + 3, tip.y() + back)}));
      }
      break;
  }
  p.end();
  return image;
}

}  // namespace

// Each entry pairs a name and size with a draw function that receives that size; names ending _D
// draw the off state and _E the on state.
PictureList MarkPictures() {
  return {
      {QStringLiteral("RdS_D"), {15, 15}, [](QSize s) { return DrawRadio(s, false); }},
      {QStringLiteral("RdS_E"), {15, 15}, [](QSize s) { return DrawRadio(s, true); }},
      {QStringLiteral("CbS_D"), {16, 16}, [](QSize s) { return DrawCheck(s, false); }},
      {QStringLiteral("CbS_E"), {16, 16}, [](QSize s) { return DrawCheck(s, true); }},
      {QStringLiteral("Bar1_D"), {26, 18}, [](QSize s) { return DrawBar(s, false); }},
      {QStringLiteral("Bar1_E"), {26, 18}, [](QSize s) { return DrawBar(s, true); }},
      {QStringLiteral("Col_F"), {18, 18}, DrawSwatchFrame},
      {QStringLiteral("Slider_Ruler"), {25, 25}, DrawSliderRuler},
      {QStringLiteral("Slider_Thumb"), {25, 25}, DrawSliderThumb},
      {QStringLiteral("MacroRow_Delay"), {16, 16}, [](QSize s) { return DrawRowIcon(s, RowIcon::kDelay); }},
      {QStringLiteral("MacroRow_Press"), {16, 16}, [](QSize s) { return DrawRowIcon(s, RowIcon::kPress); }},
      {QStringLiteral("MacroRow_Release"), {16, 16}, [](QSize s) { return DrawRowIcon(s, RowIcon::kRelease); }},
      {QStringLiteral("MacroRow_Move"), {16, 16}, [](QSize s) { return DrawRowIcon(s, RowIcon::kMove); }},
  };
}

}  // namespace orvane
