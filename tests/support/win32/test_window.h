// A plain top-level window of the test program: a host for the preview, a busy
// instance's mark, or another window of some title. White, topmost, not in the taskbar;
// destroyed with the object unless destroyed before.
#pragma once

#include <windows.h>

#include <string>

namespace quorvel::test {

class TestWindow {
 public:
  TestWindow(const char* title, int x, int y, int width, int height, bool visible = true);
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  ~TestWindow() { Destroy(); }

  HWND Get() const { return window_; }
  // The handle in decimal, as a command line names it.
  std::string HandleText() const;
  void Destroy();

 private:
  HWND window_ = nullptr;
};

}  // namespace quorvel::test
