#include "skin/pictures/window_shape.h"

#include <vector>

namespace orvane {
namespace {

// The runs [left, right) of kept pixels on one row.
void KeptRuns(const QRgb* row, int width, std::vector<int>& runs) {
  runs.clear();
  int x = 0;
  while (x < width) {
    while (x < width && row[x] == kShapeColour) ++x;
    if (x == width) break;
    const int left = x;
    while (x < width && row[x] != kShapeColour) ++x;
    runs.push_back(left);
    runs.push_back(x);
  }
}

}  // namespace

QRegion WindowShapeOf(const QImage& picture) {
  if (picture.isNull()) return {};
  // Opaque maroon has the same bits in all three 32-bit forms; others are converted.
  const QImage::Format format = picture.format();
  const QImage pixels = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                                format == QImage::Format_ARGB32_Premultiplied
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32);
  // Rows with the same runs form one band of rectangles, in the y-x order QRegion takes.
  std::vector<QRect> rects;
  std::vector<int> runs, bandRuns;
  int bandTop = 0;
  bool anyCut = false;
  auto closeBand = [&](int bottom) {
    for (std::size_t i = 0; i < bandRuns.size(); i += 2)
      rects.emplace_back(QPoint(bandRuns[i], bandTop), QPoint(bandRuns[i + 1] - 1, bottom - 1));
  };
  for (int y = 0; y < pixels.height(); ++y) {
    KeptRuns(reinterpret_cast<const QRgb*>(pixels.constScanLine(y)), pixels.width(), runs);
    if (runs.size() != 2 || runs[0] != 0 || runs[1] != pixels.width()) anyCut = true;
    if (y > 0 && runs == bandRuns) continue;
    closeBand(y);
    bandRuns.swap(runs);
    bandTop = y;
  }
  closeBand(pixels.height());
  if (!anyCut) return {};
  QRegion shape;
  shape.setRects(rects.data(), static_cast<int>(rects.size()));
  return shape;
}

}  // namespace orvane
