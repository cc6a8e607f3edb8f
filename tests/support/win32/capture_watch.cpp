#include "support/win32/capture_watch.h"

#include <sstream>

#include "support/audio_capture.h"

namespace quorvel::test {

std::string UnixToWindows(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

std::string CapturePath(const std::string& fallback) {
  char value[1024];
  const DWORD n = GetEnvironmentVariableA("QUORVEL_AUDIO_FILE", value, sizeof value);
  return UnixToWindows(n > 0 && n < sizeof value ? value : fallback);
}

uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

CaptureWatch::CaptureWatch(std::string path) : path_(std::move(path)), start_(GetTickCount()) {
  DeleteFileA(path_.c_str());
  Sample();
}

double CaptureWatch::Now() const { return (GetTickCount() - start_) / 1000.0; }

void CaptureWatch::Sample() { samples_.push_back({Now(), FileSize(path_)}); }

void CaptureWatch::Run(double seconds, const std::function<void()>& tick, DWORD tickMs) {
  const double end = Now() + seconds;
  double nextTick = Now() + tickMs / 1000.0;
  while (Now() < end) {
    Sleep(kSampleMs);
    if (tick && Now() >= nextTick) {
      tick();
      nextTick += tickMs / 1000.0;
    }
    Sample();
  }
}

std::vector<CaptureWatch::Interval> CaptureWatch::Intervals() const {
  const CapturedAudio audio = ReadCapturedAudio(path_, 0.01);
  std::vector<Interval> intervals;
  for (size_t i = 1; i < samples_.size(); ++i) {
    Interval in{samples_[i - 1].seconds, samples_[i].seconds, 0, false};
    const uint64_t before = samples_[i - 1].size, after = samples_[i].size;
    in.grew = after > before ? after - before : 0;
    if (audio.bytesPerWindow && in.grew) {
      const auto window = [&](uint64_t size) {
        return size > audio.dataOffset ? (size - audio.dataOffset) / audio.bytesPerWindow : 0;
      };
      for (uint64_t w = window(before); w < window(after) && w < audio.rms.size(); ++w)
        in.loud = in.loud || audio.rms[w] >= kLoud;
    }
    intervals.push_back(in);
  }
  return intervals;
}

std::string CaptureWatch::Describe() const {
  std::ostringstream text;
  int second = -1;
  for (const Interval& in : Intervals()) {
    if (static_cast<int>(in.from) != second) text << " " << (second = static_cast<int>(in.from)) << "s:";
    text << (in.loud ? 'L' : in.grew ? 'q' : '.');
  }
  return text.str();
}

bool CaptureWatch::AnyLoud(double from, double to) const {
  for (const Interval& in : Intervals())
    if (in.from >= from && in.to <= to && in.loud) return true;
  return false;
}

uint64_t CaptureWatch::GrowthAfter(double from) const {
  uint64_t grew = 0;
  for (const Interval& in : Intervals())
    if (in.from >= from) grew += in.grew;
  return grew;
}

std::vector<double> CaptureWatch::SilencesBetweenSounds(double minimum) const {
  std::vector<double> silences;
  double lastLoudEnd = -1;
  for (const Interval& in : Intervals()) {
    if (!in.loud) continue;
    if (lastLoudEnd >= 0 && in.from - lastLoudEnd >= minimum) silences.push_back(in.from - lastLoudEnd);
    lastLoudEnd = in.to;
  }
  return silences;
}

}  // namespace quorvel::test
