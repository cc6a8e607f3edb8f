// The Windows side of the frame pacer (renderer/frame_pacer.h): its clock and wait, the
// finer system timer that the wait needs, and the display's refresh rate.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "renderer/frame_pacer.h"

namespace quorvel {

// The performance counter as the clock (the multimedia timer where there is none), and a
// wait that any message for this thread ends, sent ones included.
class MessageWaitPacerPlatform final : public PacerPlatform {
 public:
  MessageWaitPacerPlatform();
  int64_t NowMicroseconds() override;
  bool WaitForMessage(int64_t microseconds) override;

 private:
  int64_t counterFrequency_ = 0;
  // The multimedia timer's 32-bit milliseconds, widened across its wrap.
  DWORD lastTimerReading_ = 0;
  int64_t timerMilliseconds_ = 0;
};

// Asks for 1 ms timer steps while it lives. Windows' default step is about 15.6 ms, too
// coarse to wait for a 16.7 ms frame: the waits would come out a whole step late.
class FinerSystemTimer {
 public:
  FinerSystemTimer();
  ~FinerSystemTimer();
  FinerSystemTimer(const FinerSystemTimer&) = delete;
  FinerSystemTimer& operator=(const FinerSystemTimer&) = delete;

 private:
  bool granted_;
};

// The current display mode's refresh rate as Windows reports it; 0 or 1 stand for the
// hardware's default (see PacingRate).
int32_t ReportedRefreshRate();

// The rate the renderer paces to: the display's, or 60 where Windows reports its default.
int32_t DisplayFrameRate();

std::unique_ptr<PacerPlatform> MakeMessageWaitPacerPlatform();

}  // namespace quorvel
