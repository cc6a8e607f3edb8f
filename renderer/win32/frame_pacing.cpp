#include "renderer/win32/frame_pacing.h"

#include <mmsystem.h>

namespace quorvel {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr UINT kTimerStepMilliseconds = 1;

}  // namespace

MessageWaitPacerPlatform::MessageWaitPacerPlatform() {
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) counterFrequency_ = frequency.QuadPart;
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

FinerSystemTimer::FinerSystemTimer() : granted_(timeBeginPeriod(kTimerStepMilliseconds) == TIMERR_NOERROR) {}

FinerSystemTimer::~FinerSystemTimer() {
  if (granted_) timeEndPeriod(kTimerStepMilliseconds);
}

int32_t ReportedRefreshRate() {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  return static_cast<int32_t>(mode.dmDisplayFrequency);
}

int32_t DisplayFrameRate() { return PacingRate(ReportedRefreshRate()); }

std::unique_ptr<PacerPlatform> MakeMessageWaitPacerPlatform() {
  return std::make_unique<MessageWaitPacerPlatform>();
}

}  // namespace quorvel
