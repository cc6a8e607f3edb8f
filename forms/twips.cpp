#include "forms/twips.h"

#include <algorithm>
#include <cmath>

namespace quorvel::forms {
namespace {

// A screen that reports no sensible density counts as 96 dots per inch.
int Sensible(int dpi) { return dpi > 0 ? dpi : 96; }

double PerPixel(int dpi) { return 1440.0 / Sensible(dpi); }

// 1440 twips an inch: a whole number a pixel when the density divides 1440, else 0.
int32_t WholePerPixel(int dpi) { return 1440 % Sensible(dpi) == 0 ? 1440 / Sensible(dpi) : 0; }

// At the common densities (96 and 144 dpi: 15 and 10 twips a pixel) the divisor is whole,
// and the division is done exactly in integers: a button's paint converts dozens of values.
int32_t TwipsToPixels(int32_t twips, double perPixel, int32_t whole) {
  if (whole <= 0) return RoundHalfEven(twips / perPixel);
  int32_t quotient = twips / whole;
  const int32_t twiceRest = 2 * (twips % whole);
  const int32_t magnitude = twiceRest < 0 ? -twiceRest : twiceRest;
  if (magnitude > whole || (magnitude == whole && (quotient & 1))) quotient += twiceRest < 0 ? -1 : 1;
  return quotient;
}

}  // namespace

TwipsScale TwipsScale::FromDotsPerInch(int dpiX, int dpiY) {
  return TwipsScale{PerPixel(dpiX), PerPixel(dpiY), WholePerPixel(dpiX), WholePerPixel(dpiY)};
}

int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  // Truncation and an exact remainder instead of nearbyint, whose MinGW version switches
  // the x87 control word on every call: a button's paint converts some seventy values.
  int64_t whole = static_cast<int64_t>(value);
  const double rest = value - static_cast<double>(whole);
  if (rest > 0.5 || (rest == 0.5 && (whole & 1))) ++whole;
  if (rest < -0.5 || (rest == -0.5 && (whole & 1))) --whole;
  return static_cast<int32_t>(std::clamp<int64_t>(whole, INT32_MIN, INT32_MAX));
}

int32_t TwipsScale::PixelsToTwipsX(int32_t pixels) const { return RoundHalfEven(pixels * perPixelX); }
int32_t TwipsScale::PixelsToTwipsY(int32_t pixels) const { return RoundHalfEven(pixels * perPixelY); }

int32_t TwipsScale::TwipsToPixelsX(int32_t twips) const {
  return TwipsToPixels(twips, perPixelX, wholePerPixelX);
}
int32_t TwipsScale::TwipsToPixelsY(int32_t twips) const {
  return TwipsToPixels(twips, perPixelY, wholePerPixelY);
}

}  // namespace quorvel::forms
