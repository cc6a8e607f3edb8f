#include "support/win32/resource_count.h"

#include <windows.h>

#include <cstdint>

namespace quorvel::test {
namespace {

constexpr uintptr_t kGdiTableSize = 0x10000;
constexpr uintptr_t kHandleRange = 0x10000;

}  // namespace

int LiveGdiObjects() {
  if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
    return static_cast<int>(counted);
  int live = 0;
  for (uintptr_t index = 1; index < kGdiTableSize; ++index) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++live;
  }
  return live;
}

int OpenHandles() {
  DWORD counted = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted) return static_cast<int>(counted);
  int open = 0;
  DWORD flags = 0;
  for (uintptr_t value = 4; value < kHandleRange; value += 4) {
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
  }
  return open;
}

}  // namespace quorvel::test
