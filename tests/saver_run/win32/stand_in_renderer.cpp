// A stand-in for Quorvel.dll in saver-run tests: a renderer that is slow to make its
// window, or never makes one. The launcher starts it with no arguments, so it learns its
// part from the environment it inherits from the test:
//   QUORVEL_STAND_IN=late   window titled "QuorvelVC" after 1.5 s, closed 1.5 s later
//   QUORVEL_STAND_IN=never  no window; ends after 30 s
#include <windows.h>

#include <cstring>

namespace {

void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(10);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  char part[16] = {};
  GetEnvironmentVariableA("QUORVEL_STAND_IN", part, sizeof part);
  if (std::strcmp(part, "late") == 0) {
    PumpFor(1500);
    HWND window = CreateWindowExA(0, "STATIC", "QuorvelVC", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  instance, nullptr);
    PumpFor(1500);
    DestroyWindow(window);
    return 0;
  }
  PumpFor(30000);
  return 0;
}
