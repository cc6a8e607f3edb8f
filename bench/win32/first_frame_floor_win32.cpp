// The floor of the renderer's start latency as a program of its own: the floor window
// (see floor_window.h), up until any key or button ends it.
#include <windows.h>

#include "bench/win32/floor_window.h"

namespace {

LRESULT CALLBACK FloorWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  quorvel::bench::FloorWindow floor(FloorWindowProc);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
