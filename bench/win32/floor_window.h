// The floor of the renderer's start latency: the least a full-screen OpenGL program must
// do before its first frame is seen. A window over the primary screen, a GL context, and
// one frame cleared to grey, presented; nothing else.
#pragma once

#include <windows.h>

#include "common/win32/handles.h"

namespace quorvel::bench {

class FloorWindow {
 public:
  // Registers the class (once), creates the window and presents the frame.
  explicit FloorWindow(WNDPROC windowProc);
  ~FloorWindow();
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;

  static constexpr const char* kTitle = "first frame floor";

 private:
  HWND window_ = nullptr;
  OwnedWindowDc dc_;
  OwnedGlContext context_;
};

}  // namespace quorvel::bench
