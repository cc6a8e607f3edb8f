// How the Linux program draws: into which window, and how often. The program's command
// line fills these in; the X11 side of the renderer follows them.
#pragma once

#include <cstdint>

namespace quorvel {

enum class DrawTarget {
  kOwnWindow,    // a window of the program's own, closed by the user
  kRoot,         // the root window of the default screen
  kGivenWindow,  // a window some host made: window-id, or root with XSCREENSAVER_WINDOW
};

struct WindowChoice {
  DrawTarget target = DrawTarget::kOwnWindow;
  uint64_t windowId = 0;  // with kGivenWindow
};

struct FramePacing {
  bool showFrameRate = false;
  int64_t delayMicroseconds = 0;  // shortest time between frames; 0: the display's rate only
  bool unpaced = false;           // as many frames as the machine draws (measurements)
};

// Frames per second to pace to: the display's refresh rate (0 or 1 when unknown), lowered
// so that frames are at least `delayMicroseconds` apart.
int32_t PacedFrameRate(int32_t refreshRate, int64_t delayMicroseconds);

}  // namespace quorvel
