#include "forms/twips.h"

#include <cmath>

namespace quorvel::forms {
namespace {

double PerPixel(int dpi) { return 1440.0 / (dpi > 0 ? dpi : 96); }

}  // namespace

TwipsScale TwipsScale::FromDotsPerInch(int dpiX, int dpiY) {
  return TwipsScale{PerPixel(dpiX), PerPixel(dpiY)};
}

int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  const double whole = std::nearbyint(value);
  if (whole <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (whole >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(whole);
}

int32_t TwipsScale::PixelsToTwipsX(int32_t pixels) const { return RoundHalfEven(pixels * perPixelX); }
int32_t TwipsScale::PixelsToTwipsY(int32_t pixels) const { return RoundHalfEven(pixels * perPixelY); }
int32_t TwipsScale::TwipsToPixelsX(int32_t twips) const { return RoundHalfEven(twips / perPixelX); }
int32_t TwipsScale::TwipsToPixelsY(int32_t twips) const { return RoundHalfEven(twips / perPixelY); }

}  // namespace quorvel::forms
