#include "renderer/win32/monitors.h"

#include <windows.h>

#include "common/win32/system_library.h"

namespace quorvel {

namespace {

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT area, LPARAM data) {
  reinterpret_cast<std::vector<ScreenRect>*>(data)->push_back(
      {area->left, area->top, area->right, area->bottom});
  return TRUE;
}

}  // namespace

std::vector<ScreenRect> SystemMonitorAreas() {
  std::vector<ScreenRect> areas;
  if (const auto enumerate =
          SystemFunction<decltype(EnumDisplayMonitors)>("user32.dll", "EnumDisplayMonitors")) {
    enumerate(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&areas));
  }
  return areas;
}

}  // namespace quorvel
