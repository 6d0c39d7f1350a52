#include "skin/pictures/window_shape.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace orvane {
namespace {

// The runs [left, right) of kept pixels on one row. The row is first marked pixel by pixel
// (a loop the compiler vectorises), then the runs' ends are found with memchr.
void KeptRuns(const QRgb* row, int width, std::vector<std::uint8_t>& cut, std::vector<int>& runs) {
  runs.clear();
  cut.resize(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) cut[static_cast<std::size_t>(x)] = row[x] == kShapeColour;
  const std::uint8_t* begin = cut.data();
  const std::uint8_t* end = begin + width;
  const std::uint8_t* at = begin;
  while (at < end) {
    const void* kept = std::memchr(at, 0, static_cast<std::size_t>(end - at));
    if (!kept) break;
    at = static_cast<const std::uint8_t*>(kept);
    const void* nextCut = std::memchr(at, 1, static_cast<std::size_t>(end - at));
    const std::uint8_t* stop = nextCut ? static_cast<const std::uint8_t*>(nextCut) : end;
    runs.push_back(static_cast<int>(at - begin));
    runs.push_back(static_cast<int>(stop - begin));
    at = stop;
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
  std::vector<std::uint8_t> cut;
  int bandTop = 0;
  bool anyCut = false;
  auto closeBand = [&](int bottom) {
    for (std::size_t i = 0; i < bandRuns.size(); i += 2)
      rects.emplace_back(QPoint(bandRuns[i], bandTop), QPoint(bandRuns[i + 1] - 1, bottom - 1));
  };
  for (int y = 0; y < pixels.height(); ++y) {
    KeptRuns(reinterpret_cast<const QRgb*>(pixels.constScanLine(y)), pixels.width(), cut, runs);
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
