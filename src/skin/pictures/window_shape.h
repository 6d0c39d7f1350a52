// The shape a skin background cuts for its window: every pixel of the key colour (maroon,
// 0x800000) is cut away, so the window takes the outline drawn in the picture.
#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>

namespace orvane {

inline constexpr QRgb kShapeColour = qRgb(128, 0, 0);

// The kept part of the picture; an empty region when nothing is cut (the window stays whole)
// or the picture is null.
QRegion WindowShapeOf(const QImage& picture);

}  // namespace orvane
