#include "forms/twips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace quorvel::forms {
namespace {

TEST(TwipsScale, FollowsTheScreensDotsPerInch) {
  const struct {
    int dpi;
    int32_t pixels;
    int32_t twips;
  } cases[] = {
      {96, 152, 2280}, {96, 112, 1680}, {96, 1, 15}, {120, 152, 1824},  {144, 3, 30},
      {72, 2, 40},     {0, 152, 2280},  {-5, 1, 15}, {96, 2185, 32775},  // beyond 16 bits: a wide host keeps its size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    const TwipsScale scale = TwipsScale::FromDotsPerInch(c.dpi, c.dpi);
    EXPECT_EQ(scale.PixelsToTwipsX(c.pixels), c.twips);
    EXPECT_EQ(scale.PixelsToTwipsY(c.pixels), c.twips);
    EXPECT_EQ(scale.TwipsToPixelsX(c.twips), c.pixels);
    EXPECT_EQ(scale.TwipsToPixelsY(c.twips), c.pixels);
  }
}

TEST(TwipsScale, WholeDivisorsRoundExactlyAsTheGeneralWay) {
  EXPECT_EQ(TwipsScale::FromDotsPerInch(96, 144).wholePerPixelX, 15);
  EXPECT_EQ(TwipsScale::FromDotsPerInch(96, 144).wholePerPixelY, 10);
  EXPECT_EQ(TwipsScale::FromDotsPerInch(100, 100).wholePerPixelX, 0) << "14.4 twips a pixel";
  // 15 and 10 twips a pixel go through integers; the results must be those of the
  // division in doubles rounded a half to the even number.
  for (const int dpi : {96, 144, 72, 120, 100, 0}) {
    const TwipsScale scale = TwipsScale::FromDotsPerInch(dpi, dpi);
    for (int32_t twips = -40000; twips <= 40000; twips += 7) {
      ASSERT_EQ(scale.TwipsToPixelsX(twips), RoundHalfEven(twips / scale.perPixelX))
          << dpi << " dpi, " << twips;
    }
    for (const int32_t twips : {INT32_MAX, INT32_MIN, 7, -7, 15, -15, 22, -22, 23, 5, -5}) {
      EXPECT_EQ(scale.TwipsToPixelsY(twips), RoundHalfEven(twips / scale.perPixelY))
          << dpi << " dpi, " << twips;
    }
  }
}

TEST(TwipsScale, AcrossAndDownAreApart) {
  const TwipsScale scale = TwipsScale::FromDotsPerInch(96, 120);
  EXPECT_EQ(scale.PixelsToTwipsX(10), 150);
  EXPECT_EQ(scale.PixelsToTwipsY(10), 120);
}

TEST(RoundHalfEven, RoundsHalvesToEvenAndClamps) {
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {-0.5, 0},
      {1.5, 2},
      {0.49999999999999994, 0},
      {2.6, 3},
      {-2.6, -3},
      {97.5, 98},
      {103.5, 104},
      {2147483646.5, 2147483646},
      {2147483647.4, INT32_MAX},
      {-2147483648.5, INT32_MIN},
      {1e12, INT32_MAX},
      {-1e12, INT32_MIN},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
  // The same as the library's rounding in the default mode, over many values.
  std::mt19937 random(1440);
  std::uniform_real_distribution<double> wide(-3e9, 3e9), halves(-1e5, 1e5);
  for (int i = 0; i < 100000; ++i) {
    const double value = i % 2 ? wide(random) : std::round(halves(random)) + 0.5;
    const double library = std::clamp(std::nearbyint(value), -2147483648.0, 2147483647.0);
    ASSERT_EQ(RoundHalfEven(value), static_cast<int32_t>(library)) << value;
  }
}

}  // namespace
}  // namespace quorvel::forms
