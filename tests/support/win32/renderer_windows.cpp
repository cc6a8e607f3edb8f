#include "support/win32/renderer_windows.h"

#include <atomic>
#include <string>

#include "support/win32/thread.h"

namespace quorvel::test {

namespace {

struct RendererWindowSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectRendererWindow(HWND hwnd, LPARAM data) {
  auto& search = *reinterpret_cast<RendererWindowSearch*>(data);
  char title[64] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (std::string(title) == "QuorvelVC" && (search.processId == 0 || owner == search.processId))
    search.found.push_back(hwnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> RendererWindows(DWORD processId) {
  RendererWindowSearch search{processId, {}};
  EnumWindows(CollectRendererWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WindowOf(const ChildProcess& process) {
  const std::vector<HWND> windows = RendererWindows(process.Id());
  return windows.empty() ? nullptr : windows.front();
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

bool TerminateRenderer() {
  DWORD rendererProcess = 0;
  GetWindowThreadProcessId(FindTitled("QuorvelVC"), &rendererProcess);
  const HANDLE renderer = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, rendererProcess);
  if (!renderer) return false;
  const bool ended = TerminateProcess(renderer, 3) && WaitForSingleObject(renderer, 10000) == WAIT_OBJECT_0;
  CloseHandle(renderer);
  return ended;
}

}  // namespace quorvel::test
