#include "renderer/frame_pacer.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;

}  // namespace

int32_t PacingRate(int32_t reportedRefreshRate) {
  return reportedRefreshRate > 1 ? reportedRefreshRate : kDefaultRefreshRate;
}

FramePacer::FramePacer(PacerPlatform& platform, int32_t framesPerSecond)
    : platform_(platform),
      rate_(framesPerSecond > 0 ? framesPerSecond : kDefaultRefreshRate),
      start_(platform.NowMicroseconds()) {}

bool FramePacer::WaitUntilFrameDue() {
  const int64_t due = NextDue();
  const int64_t now = platform_.NowMicroseconds();
  if (now >= due) return true;
  if (platform_.WaitForMessage(due - now)) return false;
  return platform_.NowMicroseconds() >= due;
}

void FramePacer::FrameDrawn() { next_ = std::max(next_ + 1, SlotAt(platform_.NowMicroseconds())); }

int64_t FramePacer::DueTime(int64_t frame) const { return start_ + frame * kMicrosecondsPerSecond / rate_; }

int64_t FramePacer::SlotAt(int64_t now) const {
  const int64_t elapsed = std::max<int64_t>(now - start_, 0);
  int64_t slot = elapsed * rate_ / kMicrosecondsPerSecond;
  // Due times are rounded down to whole microseconds, so the next slot may already be due.
  while (DueTime(slot + 1) <= now) ++slot;
  return slot;
}

}  // namespace quorvel
