#pragma once
// The strip step slider of the lighting page: kStripSteps positions (values 0..700 in steps
// of 100) 33 pixels apart.

#include "pointer/lighting_settings.h"

namespace orvane {

inline constexpr int kStripStepPixels = 33;

// The position a click lands on, from the pixel of the track (0 = the knob's centre at the
// first position): the first i of 0..6 with -16 + 33i < x <= -16 + 33(i + 1), else 7; 0 for a
// click left of the first band.
int StripStepOfPixel(int trackPixel);

}  // namespace orvane
