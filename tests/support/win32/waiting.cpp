#include "support/win32/waiting.h"

#include <thread>

namespace quorvel::test {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout, MessageStep step) {
  return WaitUntil(
      [&] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
          if (step) {
            step(message);
          } else {
            DispatchMessageA(&message);
          }
        }
        return condition();
      },
      timeout);
}

void PumpMessagesFor(std::chrono::milliseconds duration, MessageStep step) {
  PumpUntil([] { return false; }, duration, step);
}

void WaitUntilHandled(HWND window) {
  for (int trip = 0; trip < 3 && IsWindow(window); ++trip) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
  }
}

}  // namespace quorvel::test
