#include "forms/twips.h"

#include <gtest/gtest.h>

namespace quorvel::forms {
namespace {

TEST(TwipsScale, FollowsTheScreensDotsPerInch) {
  const struct {
    int dpi;
    int32_t pixels;
    int32_t twips;
  } cases[] = {
      {96, 152, 2280}, {96, 112, 1680}, {96, 1, 15},     {120, 152, 1824},
      {144, 3, 30},    {72, 2, 40},     {0, 152, 2280},  {-5, 1, 15},
      {96, 2185, 32775},  // beyond 16 bits: a wide host keeps its size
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

TEST(TwipsScale, AcrossAndDownAreApart) {
  const TwipsScale scale = TwipsScale::FromDotsPerInch(96, 120);
  EXPECT_EQ(scale.PixelsToTwipsX(10), 150);
  EXPECT_EQ(scale.PixelsToTwipsY(10), 120);
}

TEST(RoundHalfEven, RoundsHalvesToEvenAndClamps) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(1e12), INT32_MAX);
  EXPECT_EQ(RoundHalfEven(-1e12), INT32_MIN);
}

}  // namespace
}  // namespace quorvel::forms
