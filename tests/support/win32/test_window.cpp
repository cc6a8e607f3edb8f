#include "support/win32/test_window.h"

namespace quorvel::test {
namespace {

constexpr char kClass[] = "QuorvelTestWindow";

void RegisterOnce() {
  static const bool registered = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClass;
    return RegisterClassExA(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

TestWindow::TestWindow(const char* title, int x, int y, int width, int height, bool visible) {
  RegisterOnce();
  window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, title,
                            WS_POPUP | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), x, y, width, height,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

std::string TestWindow::HandleText() const {
  return std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(window_)));
}

void TestWindow::Destroy() {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace quorvel::test
