// Listening to what Wine plays. While a stream is open Wine writes to the test
// environment's capture file faster than real time, padding with silence when the sound
// has nothing to give, and it writes nothing at all once the stream is stopped. So a
// CaptureWatch samples the file's size as the wall clock runs, and judges each sampling
// interval by the sound appended during it (RMS per window), never by byte equality.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvel::test {

constexpr float kLoud = 0.05f;  // the fixtures are sines at half of full scale
constexpr DWORD kSampleMs = 100;

// "Z:" and backslashes: how a Windows program sees a path of the Linux side.
std::string UnixToWindows(std::string path);

// The capture file that alsa-lib writes for this test program: $QUORVEL_AUDIO_FILE, as
// ctest sets it per test (a value set inside a running Windows program never reaches
// alsa-lib, which reads the unix environment), else `fallback`.
std::string CapturePath(const std::string& fallback);

uint64_t FileSize(const std::string& path);

class CaptureWatch {
 public:
  struct Interval {
    double from = 0, to = 0;  // seconds since the watch began
    uint64_t grew = 0;        // bytes appended
    bool loud = false;        // any window of the appended sound at or above kLoud
  };

  // Starts from an empty capture; call while no stream is open.
  explicit CaptureWatch(std::string path);

  double Now() const;
  void Sample();
  // Samples for `seconds`, calling `tick` (if any) every `tickMs` as a timer would.
  void Run(double seconds, const std::function<void()>& tick = {}, DWORD tickMs = 1000);

  std::vector<Interval> Intervals() const;
  // "L" loud, "q" quiet data, "." nothing written: one letter per interval, for messages.
  std::string Describe() const;
  bool AnyLoud(double from, double to) const;
  uint64_t GrowthAfter(double from) const;
  // Lengths of the silences between loud stretches, from the end of one loud interval to
  // the start of the next one.
  std::vector<double> SilencesBetweenSounds(double minimum) const;

 private:
  struct SizeSample {
    double seconds;
    uint64_t size;
  };
  std::string path_;
  DWORD start_;
  std::vector<SizeSample> samples_;
};

}  // namespace quorvel::test
