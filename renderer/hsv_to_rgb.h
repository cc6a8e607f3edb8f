// Hue, saturation and value to red, green and blue. The colour circle is cut into six
// sectors at the six-digit decimals 0.166667, 0.333333, 0.5, 0.666667 and 0.833333 (not
// exact sixths), so colours near a bound may stray a hair outside [0, 1]; they are passed
// on unclamped.
#pragma once

namespace quorvel {

void HsvToRgb(float h, float s, float v, float* r, float* g, float* b);

}  // namespace quorvel
