#include "support/win32/input.h"

#include <atomic>

#include "support/win32/thread.h"
#include "support/win32/waiting.h"

namespace quorvel::test {
namespace {

void SendKeyboard(WORD virtualKey, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
  input.ki.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

void SendMouse(LONG dx, LONG dy, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

}  // namespace

void PressKey(WORD virtualKey) { SendKeyboard(virtualKey, 0); }
void ReleaseKey(WORD virtualKey) { SendKeyboard(virtualKey, KEYEVENTF_KEYUP); }

void MoveMouseTo(int x, int y) {
  // Absolute coordinates are normalised to 0..65535 across the virtual screen, which
  // holds every monitor (with one monitor, the primary screen).
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  SendMouse(MulDiv(x - left, 65535, width - 1), MulDiv(y - top, 65535, height - 1),
            MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK);
}

void MoveMouseBy(int dx, int dy) {
  POINT at{};
  GetCursorPos(&at);
  MoveMouseTo(at.x + dx, at.y + dy);
}

void MouseButton(DWORD downOrUpFlag) { SendMouse(0, 0, downOrUpFlag); }

POINT CentreOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

void WaitUntilHandledHoldingCursor(HWND window, POINT at) {
  std::atomic<bool> handled{false};
  TestThread holder([&] {
    while (!handled) {
      SetCursorPos(at.x, at.y);
      Sleep(20);
    }
  });
  WaitUntilHandled(window);
  handled = true;
}

}  // namespace quorvel::test
