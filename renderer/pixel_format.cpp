#include "renderer/pixel_format.h"

namespace quorvel {

namespace {
constexpr uint32_t kRequiredFlags = pfd::kSupportOpenGL | pfd::kDrawToWindow | pfd::kDoubleBuffer;
constexpr int32_t kHardwareBonus = 2000;
constexpr int32_t kAcceleratedBonus = 1000;
}  // namespace

int32_t ScorePixelFormat(const PixelFormatTraits& format) {
  if ((format.flags & kRequiredFlags) != kRequiredFlags || format.pixelType != pfd::kTypeRgba) return -1;
  int32_t score = format.colorBits + 2 * format.depthBits;
  if (format.colorBits > 16) score += (16 - format.colorBits) / 2;  // truncates towards zero
  if ((format.flags & pfd::kGenericFormat) == 0) {
    score += kHardwareBonus;
  } else if ((format.flags & pfd::kGenericAccelerated) != 0) {
    score += kAcceleratedBonus;
  }
  return score;
}

int32_t PickPixelFormat(const DescribePixelFormatFn& describe) {
  int32_t best = 0;
  int32_t chosen = 0;
  PixelFormatTraits format;
  for (int32_t index = 1; describe(index, format); ++index) {
    const int32_t score = ScorePixelFormat(format);
    if (score > best) {
      best = score;
      chosen = index;
    }
  }
  return chosen;
}

}  // namespace quorvel
