#include "support/win32/windows_of.h"

#include <algorithm>
#include <cstdio>

#include "support/win32/process.h"
#include "support/win32/waiting.h"

namespace quorvel::test {
namespace {

struct WindowSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (search.processId == 0 || owner == search.processId) search.found.push_back(window);
  return TRUE;
}

template <typename Keep>
std::vector<HWND> Only(std::vector<HWND> windows, Keep keep) {
  windows.erase(std::remove_if(windows.begin(), windows.end(), [&](HWND w) { return !keep(w); }),
                windows.end());
  return windows;
}

}  // namespace

std::string TextOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::wstring WideTextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char part[4];
  for (unsigned char c : bytes) {
    std::snprintf(part, sizeof part, "%02x ", c);
    out += part;
  }
  return out;
}

std::vector<HWND> TopLevelWindows(DWORD processId) {
  WindowSearch search{processId, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> VisibleWindowsOf(DWORD processId) {
  return Only(TopLevelWindows(processId), [](HWND w) { return IsWindowVisible(w) != FALSE; });
}

HWND DialogOf(DWORD processId) {
  const std::vector<HWND> dialogs =
      Only(VisibleWindowsOf(processId), [](HWND w) { return ClassOf(w) == "#32770"; });
  return dialogs.empty() ? nullptr : dialogs.front();
}

HWND FindTitled(const char* title) { return FindWindowA(nullptr, title); }
HWND FindTitled(const wchar_t* title) { return FindWindowW(nullptr, title); }

bool WaitForTitled(const char* title, std::chrono::milliseconds timeout) {
  return WaitUntil([title] { return FindTitled(title) != nullptr; }, timeout);
}

bool WaitUntilNoTitled(const char* title, std::chrono::milliseconds timeout) {
  return WaitUntil([title] { return FindTitled(title) == nullptr; }, timeout);
}

std::vector<HWND> RendererWindows(DWORD processId) {
  return Only(TopLevelWindows(processId), [](HWND w) { return TextOf(w) == "QuorvelVC"; });
}

HWND WindowOf(const ChildProcess& process) {
  const std::vector<HWND> windows = RendererWindows(process.Id());
  return windows.empty() ? nullptr : windows.front();
}

}  // namespace quorvel::test
