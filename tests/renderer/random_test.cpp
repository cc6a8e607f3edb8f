#include <gtest/gtest.h>

#include <vector>

#include "renderer/hsv_to_rgb.h"
#include "renderer/random.h"
#include "renderer/swarm_fixture.h"

namespace quorvel::test {
namespace {

TEST(RandomTest, SeedOneGivesTheKnownSequence) {
  RandomGenerator random;
  SeedRandom(random, 1);
  const std::vector<int32_t> expected = {41, 18467, 6334, 26500, 19169};
  for (int32_t value : expected) EXPECT_EQ(NextRandom(random), value);
}

TEST(RandomTest, ResultsAreFifteenBitsOfTheState) {
  RandomGenerator random;
  SeedRandom(random, 0xFFFFFFFFu);  // the state wraps modulo 2^32
  for (int i = 0; i < 1000; ++i) {
    const int32_t value = NextRandom(random);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
    ASSERT_EQ(value, static_cast<int32_t>((random.RandomState >> 16) & 32767u));
  }
}

TEST(RandomTest, FixtureMakesAnyNextDraw) {
  RandomGenerator random;
  for (int32_t draw : {0, 1, 16383, 16384, 32767}) {
    MakeNextDraw(random, draw);
    EXPECT_EQ(NextRandom(random), draw);
  }
}

struct IntCase {
  int32_t draw, n, expected;
};

TEST(RandomTest, RandomIntReachesNOnlyOnTheLargestDraw) {
  const IntCase cases[] = {
      {0, 10, 0},      {3276, 10, 0}, {3277, 10, 1}, {32766, 10, 9},
      {32767, 10, 10}, {16383, 2, 0}, {16384, 2, 1}, {32767, 2, 2},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "draw " << c.draw << ", n " << c.n);
    RandomGenerator random;
    MakeNextDraw(random, c.draw);
    EXPECT_EQ(RandomInt(random, c.n), c.expected);
  }
}

struct FloatCase {
  int32_t draw;
  float x, expected;
};

TEST(RandomTest, RandomFloatIncludesBothEnds) {
  const FloatCase cases[] = {
      {0, 1.0f, 0.0f},     {0, 426.0f, 0.0f},       {32767, 1.0f, 1.0f},
      {32767, 4.0f, 4.0f}, {32767, 426.0f, 426.0f}, {16384, 1.0f, 0.50001526f},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "draw " << c.draw << ", x " << c.x);
    RandomGenerator random;
    MakeNextDraw(random, c.draw);
    EXPECT_FLOAT_EQ(RandomFloat(random, c.x), c.expected);
  }
}

struct HsvCase {
  float h;
  float r, g, b;
};

// Just below and at each six-digit sector bound; colours a hair outside [0, 1] stay so.
TEST(HsvToRgbTest, SectorBoundsAreSixDigitDecimals) {
  const HsvCase cases[] = {
      {0.0f, 1, 0, 0},
      {0.16666699945926666f, 1, 1.0000020265579224f, 0},
      {0.16666701436042786f, 0.9999998807907104f, 1, 0},
      {0.33333298563957214f, 4.082918167114258e-06f, 1, 0},
      {0.33333301544189453f, 0, 1, 1.7881393432617188e-07f},
      {0.4999999701976776f, 0, 1, 1.0000019073486328f},
      {0.5f, 0, 1, 1},
      {0.6666669845581055f, 0, -1.9073486328125e-06f, 1},
      {0.6666670441627502f, 3.5762786865234375e-07f, 0, 1},
      {0.8333329558372498f, 0.9999958276748657f, 0, 1},
      {0.8333330154418945f, 1, 0, 1},
      {1.0f, 1, 0, -1.9073486328125e-06f},
  };
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "hue " << std::hexfloat << c.h);
    float r = -9, g = -9, b = -9;
    HsvToRgb(c.h, 1, 1, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, c.r);
    EXPECT_FLOAT_EQ(g, c.g);
    EXPECT_FLOAT_EQ(b, c.b);
  }
}

TEST(HsvToRgbTest, SaturationBlendsTowardsWhiteAndValueScales) {
  float r, g, b;
  HsvToRgb(0.0f, 0.5f, 0.5f, &r, &g, &b);  // pure red, half washed out, half bright
  EXPECT_FLOAT_EQ(r, 0.5f);
  EXPECT_FLOAT_EQ(g, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  HsvToRgb(0.4f, 0.0f, 1.0f, &r, &g, &b);  // no saturation: white
  EXPECT_FLOAT_EQ(r, 1);
  EXPECT_FLOAT_EQ(g, 1);
  EXPECT_FLOAT_EQ(b, 1);
}

}  // namespace
}  // namespace quorvel::test
