/*
 * Finds which 33-pixel band a click's track pixel falls in: pixel 40 lies in (17, 50], so it is
 * step 1.
 */
#include "pointer/strip_slider.h"

namespace orvane {

int StripStepOfPixel(int trackPixel) {
  constexpr int kFirstEdge = -16;
  if (trackPixel <= kFirstEdge) return 0;
  for (int i = 0; i < kStripSteps - 1; ++i)
    if (trackPixel > kFirstEdge + kStripStepPixels * i && trackPixel <= kFirstEdge + kStripStepPixels * (i + 1)) return i;
  return kStripSteps - 1;
}

}  // namespace orvane
