#include "renderer/frame_rate_meter.h"

namespace quorvel {

namespace {

constexpr int64_t kWindowMicroseconds = 1000000;
constexpr double kMicrosecondsPerSecond = 1e6;

}  // namespace

void FrameRateMeter::FrameShown(int64_t nowMicroseconds) {
  if (firstShown_ < 0) {
    firstShown_ = nowMicroseconds;
    windowStart_ = nowMicroseconds;
  } else {
    ++framesInWindow_;
  }
  lastShown_ = nowMicroseconds;
  ++framesShown_;
  const int64_t windowLength = nowMicroseconds - windowStart_;
  if (windowLength >= kWindowMicroseconds) {
    current_ = framesInWindow_ * kMicrosecondsPerSecond / windowLength;
    windowStart_ = nowMicroseconds;
    framesInWindow_ = 0;
  }
}

double FrameRateMeter::Average() const {
  if (framesShown_ < 2 || lastShown_ <= firstShown_) return 0;
  return (framesShown_ - 1) * kMicrosecondsPerSecond / (lastShown_ - firstShown_);
}

}  // namespace quorvel
