// Paces the renderer's loop to the display's refresh rate, so that it draws only the
// frames the display can show. Without it the loop draws frame after frame as fast as the
// machine allows wherever the driver does not hold the buffer swap to the display (vertical
// sync off, software OpenGL), and keeps a processor or the graphics card busy for nothing.
//
// The loop asks the pacer before each frame and tells it after:
//
//   while no message waits:
//     if (!pacer.WaitUntilFrameDue()) continue;   // a message came first: take it
//     draw the frame; pacer.FrameDrawn();
//
// Frames fall due on a fixed grid, frame k at start + k / rate, computed from k each time,
// so rounding never builds up into drift. A frame that ends past the next frame's due time
// is followed by one frame at once, and the grid slots it overran are dropped rather than
// drawn in a burst; a machine slower than the display thus draws at its own rate. The swarm
// moves by the measured frame time, so drawing fewer frames does not change its speed.
#pragma once

#include <cstdint>

namespace quorvel {

// Stands in for the display's rate when the system reports 0 or 1, its values for "the
// hardware's default".
constexpr int32_t kDefaultRefreshRate = 60;

// The frames per second to pace to for the refresh rate that the system reports for the
// current display mode.
int32_t PacingRate(int32_t reportedRefreshRate);

// What the pacer needs of the platform: a steady clock, and a wait that a message for the
// loop ends early.
class PacerPlatform {
 public:
  virtual ~PacerPlatform() = default;
  // Microseconds on a clock that never goes back.
  virtual int64_t NowMicroseconds() = 0;
  // Waits about `microseconds` (a platform may round up to its own step, never down to
  // nothing); returns true as soon as a message arrives for the loop.
  virtual bool WaitForMessage(int64_t microseconds) = 0;
};

class FramePacer {
 public:
  // The first frame is due at once. A rate of 0 or less paces to kDefaultRefreshRate.
  FramePacer(PacerPlatform& platform, int32_t framesPerSecond);

  // True when the next frame is due, at once or after waiting for it; false when a message
  // arrived first (or the wait ended a little early), so the loop takes its messages and
  // asks again. The grid stays where it is.
  bool WaitUntilFrameDue();
  // After each frame: the next one falls due on the grid, or at once when this one ended
  // past that slot (the slots it overran are dropped).
  void FrameDrawn();

  // When the next frame is due, on the platform's clock.
  int64_t NextDue() const { return DueTime(next_); }

 private:
  int64_t DueTime(int64_t frame) const;
  // The grid slot that holds `now`: its due time is at or before `now`.
  int64_t SlotAt(int64_t now) const;

  PacerPlatform& platform_;
  int64_t rate_;
  int64_t start_;
  int64_t next_ = 0;
};

}  // namespace quorvel
