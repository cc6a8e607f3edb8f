// Where the covers go, for layouts of monitors as Windows reports them: the primary one at
// (0, 0), the others anywhere around it in virtual-screen coordinates.
#include "renderer/monitor_covers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quorvel {

void PrintTo(const ScreenRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

constexpr ScreenRect kPrimary{0, 0, 1024, 768};

TEST(CoverRects, CoverEveryMonitorOutsideTheSwarmWindowAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<ScreenRect> monitors;
    std::vector<ScreenRect> covers;
  };
  const Case cases[] = {
      {"one monitor", {kPrimary}, {}},
      {"no monitors reported (Windows 95)", {}, {}},
      {"a smaller one to the right", {kPrimary, {1024, 0, 1824, 600}}, {{1024, 0, 1824, 600}}},
      {"left of the primary, listed first", {{-1280, 0, 0, 1024}, kPrimary}, {{-1280, 0, 0, 1024}}},
      {"above the primary", {kPrimary, {0, -768, 1024, 0}}, {{0, -768, 1024, 0}}},
      {"below and offset, mixed size", {kPrimary, {200, 768, 1800, 1968}}, {{200, 768, 1800, 1968}}},
      {"three in a row, primary in the middle",
       {{-1920, -200, 0, 880}, kPrimary, {1024, 100, 2048, 868}},
       {{-1920, -200, 0, 880}, {1024, 100, 2048, 868}}},
      {"a high-DPI monitor reported at its scaled size",
       {kPrimary, {1024, -120, 2304, 600}},
       {{1024, -120, 2304, 600}}},
      {"the primary mirrored: no cover over the swarm", {kPrimary, kPrimary}, {}},
      {"two monitors mirroring each other beside the primary",
       {kPrimary, {1024, 0, 2048, 768}, {1024, 0, 2048, 768}},
       {{1024, 0, 2048, 768}}},
      {"a larger monitor mirroring the primary: the bands around it",
       {kPrimary, {0, 0, 1280, 1024}},
       {{0, 768, 1280, 1024}, {1024, 0, 1280, 768}}},
      {"a monitor overlapping the swarm in part, on every side",
       {kPrimary, {-100, -50, 1100, 800}},
       {{-100, -50, 1100, 0}, {-100, 768, 1100, 800}, {-100, 0, 0, 768}, {1024, 0, 1100, 768}}},
      {"an empty monitor rectangle", {kPrimary, {1024, 0, 1024, 768}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CoverRects({kPrimary, c.monitors}), c.covers);
  }
}

}  // namespace
}  // namespace quorvel
