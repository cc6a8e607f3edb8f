// The frame rate the --fps corner shows: frames counted over windows of about a second,
// so the figure holds still long enough to be read, and the average over the whole run,
// which the program reports when it ends.
#pragma once

#include <cstdint>

namespace quorvel {

class FrameRateMeter {
 public:
  // Each shown frame, with the time it was shown (microseconds on a steady clock).
  void FrameShown(int64_t nowMicroseconds);
  // Frames per second over the last full window; 0 until one has passed.
  double Current() const { return current_; }
  // Frames per second from the first frame to the last; 0 with fewer than two frames.
  double Average() const;

 private:
  int64_t firstShown_ = -1;
  int64_t lastShown_ = -1;
  int64_t framesShown_ = 0;
  int64_t windowStart_ = -1;
  int64_t framesInWindow_ = 0;
  double current_ = 0;
};

}  // namespace quorvel
