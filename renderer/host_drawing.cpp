#include "renderer/host_drawing.h"

#include "renderer/frame_pacer.h"

namespace quorvel {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;

}  // namespace

int32_t PacedFrameRate(int32_t refreshRate, int64_t delayMicroseconds) {
  const int32_t displayRate = PacingRate(refreshRate);
  if (delayMicroseconds <= 0) return displayRate;
  const int64_t delayRate = kMicrosecondsPerSecond / delayMicroseconds;
  if (delayRate < 1) return 1;
  return delayRate < displayRate ? static_cast<int32_t>(delayRate) : displayRate;
}

}  // namespace quorvel
