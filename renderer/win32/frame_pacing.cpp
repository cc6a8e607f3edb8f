#include "renderer/win32/frame_pacing.h"

#include <mmsystem.h>

#include "renderer/gl_api.h"
#include "renderer/gl_extensions.h"

namespace quorvel {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr UINT kTimerStepMilliseconds = 1;
constexpr char kSwapControlExtension[] = "WGL_EXT_swap_control";

}  // namespace

MessageWaitPacerPlatform::MessageWaitPacerPlatform() {
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
    counterFrequency_ = frequency.QuadPart;
  lastTimerReading_ = timeGetTime();
}

int64_t MessageWaitPacerPlatform::NowMicroseconds() {
  if (counterFrequency_ > 0) {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    // In two parts, so that the product cannot overflow in a long run.
    const int64_t seconds = counter.QuadPart / counterFrequency_;
    const int64_t rest = counter.QuadPart % counterFrequency_;
    return seconds * kMicrosecondsPerSecond + rest * kMicrosecondsPerSecond / counterFrequency_;
  }
  const DWORD reading = timeGetTime();
  timerMilliseconds_ += static_cast<DWORD>(reading - lastTimerReading_);
  lastTimerReading_ = reading;
  return timerMilliseconds_ * 1000;
}

bool MessageWaitPacerPlatform::WaitForMessage(int64_t microseconds) {
  // Rounded up: a wait rounded down to 0 ms would spin until the frame is due.
  const DWORD milliseconds = static_cast<DWORD>((microseconds + 999) / 1000);
  // MWMO_INPUTAVAILABLE: a message that an earlier look at the queue saw but left there
  // still ends the wait.
  return MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
         WAIT_OBJECT_0;
}

FinerSystemTimer::FinerSystemTimer()
    : granted_(timeBeginPeriod(kTimerStepMilliseconds) == TIMERR_NOERROR) {}

FinerSystemTimer::~FinerSystemTimer() {
  if (granted_) timeEndPeriod(kTimerStepMilliseconds);
}

int32_t ReportedRefreshRate() {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  return static_cast<int32_t>(mode.dmDisplayFrequency);
}

bool AskForOneRefreshPerSwap(HDC dc) {
  using ExtensionsStringArb = const char*(WINAPI*)(HDC);
  using ExtensionsStringExt = const char*(WINAPI*)();
  using SwapInterval = BOOL(WINAPI*)(int);
  // WGL lists its extensions through an extension of its own; older drivers list them
  // among OpenGL's.
  const char* wglExtensions = nullptr;
  if (auto arb = reinterpret_cast<ExtensionsStringArb>(
          reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringARB"))))
    wglExtensions = arb(dc);
  else if (auto ext = reinterpret_cast<ExtensionsStringExt>(
               reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringEXT"))))
    wglExtensions = ext();
  const char* glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!ListsExtension(wglExtensions, kSwapControlExtension) &&
      !ListsExtension(glExtensions, kSwapControlExtension))
    return false;
  const auto setInterval = reinterpret_cast<SwapInterval>(
      reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
  return setInterval && setInterval(1);
}

}  // namespace quorvel
