// The frame pacer over a fake clock and wait: when frames fall due at common display rates
// over an hour of frames, what follows a frame that ran late, and how a message ends the
// wait. Times are in microseconds.
#include "renderer/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorvel {
namespace {

constexpr int64_t kMs = 1000;
constexpr int64_t kStart = 5000 * kMs;  // the clock is not at 0 when the loop starts

// A clock that moves only when the loop waits or draws. A wait lasts what was asked,
// rounded up to `step` (Windows waits in whole milliseconds) and ended `early` before
// that (a wake-up a little before the timer), unless a message arrives first.
class FakeDisplayPlatform : public PacerPlatform {
 public:
  int64_t now = kStart;
  int64_t step = 1;
  int64_t early = 0;
  int64_t messageAt = -1;  // when a message arrives; -1: none
  int waits = 0;

  int64_t NowMicroseconds() override { return now; }
  bool WaitForMessage(int64_t microseconds) override {
    ++waits;
    const int64_t end = now + (microseconds + step - 1) / step * step - early;
    if (messageAt >= 0 && messageAt <= end) {
      now = std::max(now, messageAt);
      messageAt = -1;
      return true;
    }
    now = end;
    return false;
  }
};

// Asks until the frame is due (as the loop does, taking no messages here), draws it in
// `cost` and returns when it started.
int64_t DrawFrame(FramePacer& pacer, FakeDisplayPlatform& platform, int64_t cost) {
  for (int asked = 0; !pacer.WaitUntilFrameDue(); ++asked) {
    if (asked > 10) {
      ADD_FAILURE() << "the frame never fell due";
      break;
    }
  }
  const int64_t started = platform.now;
  platform.now += cost;
  pacer.FrameDrawn();
  return started;
}

TEST(FramePacerTest, FramesFallDueOnTheRefreshGridWithoutDrift) {
  struct Case {
    const char* name;
    int32_t rate;
    int64_t waitStep;
    int64_t wakesEarly;
    int64_t frameCost;
  };
  const Case cases[] = {
      {"60 Hz, exact waits", 60, 1, 0, 3 * kMs},
      {"144 Hz, exact waits", 144, 1, 0, 3 * kMs},
      {"60 Hz, waits in whole milliseconds", 60, kMs, 0, 3 * kMs},
      {"144 Hz, waits in whole milliseconds", 144, kMs, 0, 5 * kMs},
      {"144 Hz, a frame that costs nothing", 144, kMs, 0, 0},
      {"144 Hz, waits that end early", 144, kMs, 400, 2 * kMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDisplayPlatform platform;
    platform.step = c.waitStep;
    platform.early = c.wakesEarly;
    FramePacer pacer(platform, c.rate);

    const int64_t hour = 3600 * static_cast<int64_t>(c.rate);
    int worstWaits = 0;
    for (int64_t frame = 0; frame <= hour; ++frame) {
      const int waitsBefore = platform.waits;
      const int64_t started = DrawFrame(pacer, platform, c.frameCost);
      worstWaits = std::max(worstWaits, platform.waits - waitsBefore);
      const double due = kStart + frame * 1e6 / c.rate;
      // Never before its time, and no later than the platform's step allows.
      if (started < due - 1 || started > due + c.waitStep) {
        ADD_FAILURE() << "frame " << frame << " started at " << started - kStart << " us, due at "
                      << due - kStart << " us";
        break;
      }
    }
    EXPECT_LE(worstWaits, 2) << "the loop waits once, or twice after an early wake-up";
    EXPECT_NEAR(static_cast<double>(pacer.NextDue() - kStart), 3600e6 + 1e6 / c.rate, 1)
        << "after an hour of frames";
  }
}

TEST(FramePacerTest, AFrameThatRunsLateIsFollowedByOneAtOnceAndThenTheGrid) {
  // At 50 Hz the grid is every 20 ms.
  struct Case {
    const char* name;
    std::vector<int64_t> costs;   // ms per frame
    std::vector<int64_t> starts;  // ms after the start
  };
  const Case cases[] = {
      {"every frame in time", {5, 5, 5, 5}, {0, 20, 40, 60}},
      {"one frame over one slot", {5, 30, 5, 5}, {0, 20, 50, 60}},
      {"one frame over two and a half slots", {5, 50, 5, 5}, {0, 20, 70, 80}},
      {"a frame that ends on a slot", {5, 40, 5, 5}, {0, 20, 60, 80}},
      {"a stall of ten seconds", {5, 10000, 5, 5}, {0, 20, 10020, 10040}},
      {"a machine slower than the display", {30, 30, 30, 30}, {0, 30, 60, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDisplayPlatform platform;
    FramePacer pacer(platform, 50);
    std::vector<int64_t> starts;
    for (int64_t cost : c.costs) starts.push_back((DrawFrame(pacer, platform, cost * kMs) - kStart) / kMs);
    EXPECT_EQ(starts, c.starts);
  }
}

TEST(FramePacerTest, AMessageEndsTheWaitAtOnceAndLeavesTheGridAlone) {
  for (int64_t step : {int64_t{1}, kMs}) {
    SCOPED_TRACE(testing::Message() << "waits rounded to " << step << " us");
    FakeDisplayPlatform platform;
    platform.step = step;
    FramePacer pacer(platform, 50);
    DrawFrame(pacer, platform, 2 * kMs);

    platform.messageAt = kStart + 7 * kMs;
    EXPECT_FALSE(pacer.WaitUntilFrameDue());
    EXPECT_EQ(platform.now, kStart + 7 * kMs) << "woken when the message arrived";

    EXPECT_TRUE(pacer.WaitUntilFrameDue());
    EXPECT_EQ(platform.now, kStart + 20 * kMs) << "the next frame keeps its time";
    DrawFrame(pacer, platform, 2 * kMs);

    // Messages come before frames: one that arrives just as the frame falls due is taken
    // first.
    platform.messageAt = kStart + 40 * kMs;
    EXPECT_FALSE(pacer.WaitUntilFrameDue());
    EXPECT_TRUE(pacer.WaitUntilFrameDue()) << "then the frame, without another wait";
    EXPECT_EQ(platform.now, kStart + 40 * kMs);
  }
}

TEST(FramePacerTest, PacesToTheReportedRateOrSixtyForTheDefaultValues) {
  struct Case {
    int32_t reported;
    int32_t paced;
  };
  const Case cases[] = {{0, 60}, {1, 60}, {-1, 60}, {60, 60}, {75, 75}, {144, 144}};
  for (const Case& c : cases) {
    EXPECT_EQ(PacingRate(c.reported), c.paced) << "reported " << c.reported;
  }

  FakeDisplayPlatform platform;
  FramePacer pacer(platform, 0);
  DrawFrame(pacer, platform, 0);
  EXPECT_EQ(pacer.NextDue(), kStart + 16666) << "a pacer given no rate paces at 60";
}

}  // namespace
}  // namespace quorvel
