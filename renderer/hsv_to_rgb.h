// Hue, saturation and value to red, green and blue. The colour circle is cut into six
// sectors at the six-digit decimals 0.166667, 0.333333, 0.5, 0.666667 and 0.833333 (not
// exact sixths), so colours near a bound may stray a hair outside [0, 1]; they are passed
// on unclamped. Inline, as it runs for every member in every frame.
#pragma once

namespace quorvel {

namespace hsv_detail {

// Sector bounds are compared in double precision; the offsets subtracted inside a sector
// are the same decimals rounded to single precision.
constexpr double kBound1 = 0.166667, kBound2 = 0.333333, kBound3 = 0.5, kBound4 = 0.666667,
                 kBound5 = 0.833333;
constexpr float kOffset1 = 0.166667f, kOffset2 = 0.333333f, kOffset3 = 0.5f, kOffset4 = 0.666667f,
                kOffset5 = 0.833333f;

inline void PureHue(double h, float* r, float* g, float* b) {
  if (h < kBound1) {
    *r = 1;
    *g = static_cast<float>(6 * h);
    *b = 0;
  } else if (h < kBound2) {
    *r = static_cast<float>(1 - 6 * (h - kOffset1));
    *g = 1;
    *b = 0;
  } else if (h < kBound3) {
    *r = 0;
    *g = 1;
    *b = static_cast<float>(6 * (h - kOffset2));
  } else if (h < kBound4) {
    *r = 0;
    *g = static_cast<float>(1 - 6 * (h - kOffset3));
    *b = 1;
  } else if (h < kBound5) {
    *r = static_cast<float>(6 * (h - kOffset4));
    *g = 0;
    *b = 1;
  } else {
    *r = 1;
    *g = 0;
    *b = static_cast<float>(1 - 6 * (h - kOffset5));
  }
}

inline void ApplySaturationAndValue(float s, float v, float* channel) {
  *channel = static_cast<float>(1 - static_cast<double>(s) * (1 - static_cast<double>(*channel)));
  *channel = static_cast<float>(static_cast<double>(v) * *channel);
}

}  // namespace hsv_detail

inline void HsvToRgb(float h, float s, float v, float* r, float* g, float* b) {
  using namespace hsv_detail;
  PureHue(h, r, g, b);
  ApplySaturationAndValue(s, v, r);
  ApplySaturationAndValue(s, v, g);
  ApplySaturationAndValue(s, v, b);
}

}  // namespace quorvel
