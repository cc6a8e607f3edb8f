#include "renderer/monitor_covers.h"

#include <algorithm>

namespace quorvel {

namespace {

void AddCover(std::vector<ScreenRect>& covers, const ScreenRect& rect) {
  if (rect.Empty()) return;
  // Cloned monitors report the same area; one window is enough.
  if (std::find(covers.begin(), covers.end(), rect) != covers.end()) return;
  covers.push_back(rect);
}

}  // namespace

std::vector<ScreenRect> CoverRects(const MonitorLayout& layout) {
  std::vector<ScreenRect> covers;
  const ScreenRect& swarm = layout.swarm;
  for (const ScreenRect& monitor : layout.monitors) {
    const ScreenRect overlap{std::max(monitor.left, swarm.left), std::max(monitor.top, swarm.top),
                             std::min(monitor.right, swarm.right), std::min(monitor.bottom, swarm.bottom)};
    if (overlap.Empty()) {
      AddCover(covers, monitor);
      continue;
    }
    // The part of the monitor around the overlap: full-width bands above and below it,
    // then the pieces left and right of it.
    AddCover(covers, {monitor.left, monitor.top, monitor.right, overlap.top});
    AddCover(covers, {monitor.left, overlap.bottom, monitor.right, monitor.bottom});
    AddCover(covers, {monitor.left, overlap.top, overlap.left, overlap.bottom});
    AddCover(covers, {overlap.right, overlap.top, monitor.right, overlap.bottom});
  }
  return covers;
}

}  // namespace quorvel
