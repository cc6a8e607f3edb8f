// The Linux program's pacing figure and the frame rate its --fps corner shows.
#include <gtest/gtest.h>

#include <cstdint>

#include "renderer/frame_rate_meter.h"
#include "renderer/host_drawing.h"

namespace quorvel::test {
namespace {

struct RateCase {
  int32_t refreshRate;
  int64_t delay;
  int32_t rate;
};

TEST(PacedFrameRateTest, TheDisplayRateLoweredByTheDelay) {
  const RateCase cases[] = {
      {60, 0, 60},       {75, 0, 75},     {0, 0, 60},  // unknown rate: 60
      {1, 0, 60},        {60, 20000, 50}, {60, 10000, 60},
      {144, 10000, 100}, {60, 30000, 33},  // 33 a second keeps frames 30 ms apart
      {60, 1000000, 1},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.refreshRate << " Hz, delay " << c.delay);
    EXPECT_EQ(PacedFrameRate(c.refreshRate, c.delay), c.rate);
  }
}

TEST(FrameRateMeterTest, ShowsWholeWindowsAndAveragesTheRun) {
  FrameRateMeter meter;
  EXPECT_EQ(meter.Current(), 0);
  EXPECT_EQ(meter.Average(), 0);
  // 25 frames a second for a second and a half: 40 ms apart.
  for (int frame = 0; frame <= 37; ++frame) {
    meter.FrameShown(5000000 + frame * 40000);
    if (frame == 24) {
      EXPECT_EQ(meter.Current(), 0) << "the first window is not full yet";
    }
  }
  EXPECT_DOUBLE_EQ(meter.Current(), 25);
  EXPECT_DOUBLE_EQ(meter.Average(), 25);
  // A stall of two seconds shows in the next window and pulls the average down.
  meter.FrameShown(5000000 + 37 * 40000 + 2000000);
  EXPECT_NEAR(meter.Current(), 13 / 2.48, 1e-9);
  EXPECT_NEAR(meter.Average(), 38 / 3.48, 1e-9);
}

}  // namespace
}  // namespace quorvel::test
