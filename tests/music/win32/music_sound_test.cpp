// Real sound under Wine: the process-wide music module over winmm plays the test sounds
// into the test environment's ALSA capture file, and the tests listen to that file.
//
// What the capture shows (found by watching it): while a stream is open Wine writes to
// the file faster than real time, padding with silence when the sound has nothing to
// give, and it writes nothing at all once the stream is stopped. So the tests sample the
// file's size as the wall clock runs, and judge each sampling interval by the sound that
// was appended during it (RMS per window), never by byte equality.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/bgm_settings.h"
#include "music/win32/kesmo_bgm.h"
#include "music/win32/winmm_music_platform.h"
#include "support/audio_capture.h"

namespace quorvel::test {
namespace {

constexpr float kLoud = 0.05f;  // the fixtures are sines at half of full scale
constexpr DWORD kSampleMs = 100;

std::string UnixToWindows(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

std::string FixturePath(const char* name) { return UnixToWindows(QUORVEL_MUSIC_FIXTURES) + "\\" + name; }

// The capture file that alsa-lib writes for this process.
std::string CapturePath() {
  char value[1024];
  const DWORD n = GetEnvironmentVariableA("QUORVEL_AUDIO_FILE", value, sizeof value);
  return UnixToWindows(n > 0 && n < sizeof value ? value : QUORVEL_BINARY_DIR "/wine-env/audio/default.wav");
}

uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// Watches the capture file grow over wall-clock time.
class CaptureWatch {
 public:
  struct Interval {
    double from = 0, to = 0;  // seconds since the watch began
    uint64_t grew = 0;        // bytes appended
    bool loud = false;        // any window of the appended sound at or above kLoud
  };

  // Starts from an empty capture; call while no stream is open.
  CaptureWatch() : path_(CapturePath()), start_(GetTickCount()) {
    DeleteFileA(path_.c_str());
    Sample();
  }

  double Now() const { return (GetTickCount() - start_) / 1000.0; }
  void Sample() { samples_.push_back({Now(), FileSize(path_)}); }

  // Samples for `seconds`, calling `tick` (if any) every `tickMs` as a timer would.
  void Run(double seconds, const std::function<void()>& tick = {}, DWORD tickMs = 1000) {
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

  std::vector<Interval> Intervals() const {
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

  // "L" loud, "q" quiet data, "." nothing written: one letter per interval, for messages.
  std::string Describe() const {
    std::ostringstream text;
    int second = -1;
    for (const Interval& in : Intervals()) {
      if (static_cast<int>(in.from) != second) text << " " << (second = static_cast<int>(in.from)) << "s:";
      text << (in.loud ? 'L' : in.grew ? 'q' : '.');
    }
    return text.str();
  }

  bool AnyLoud(double from, double to) const {
    for (const Interval& in : Intervals())
      if (in.from >= from && in.to <= to && in.loud) return true;
    return false;
  }
  uint64_t GrowthAfter(double from) const {
    uint64_t grew = 0;
    for (const Interval& in : Intervals())
      if (in.from >= from) grew += in.grew;
    return grew;
  }
  // Lengths of the silences between loud stretches, from the end of one loud interval to
  // the start of the next one.
  std::vector<double> SilencesBetweenSounds(double minimum) const {
    std::vector<double> silences;
    double lastLoudEnd = -1;
    for (const Interval& in : Intervals()) {
      if (!in.loud) continue;
      if (lastLoudEnd >= 0 && in.from - lastLoudEnd >= minimum) silences.push_back(in.from - lastLoudEnd);
      lastLoudEnd = in.to;
    }
    return silences;
  }

 private:
  struct SizeSample {
    double seconds;
    uint64_t size;
  };
  std::string path_;
  DWORD start_;
  std::vector<SizeSample> samples_;
};

BOOL CALLBACK CountVisibleWindowOfThisProcess(HWND window, LPARAM counter) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

int VisibleWindowsOfThisProcess() {
  int count = 0;
  EnumWindows(CountVisibleWindowOfThisProcess, reinterpret_cast<LPARAM>(&count));
  return count;
}

class MusicSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bgm = BgmSettings{};
    ASSERT_NE(FileSize(FixturePath("short tone.mp3")), 0u) << "fixture missing: " << FixturePath("short tone.mp3");
  }
  void TearDown() override { EXPECT_EQ(VisibleWindowsOfThisProcess(), 0) << "the music never shows anything"; }
};

TEST_F(MusicSoundTest, Mp3IsAudibleRestartsAfterItEndsAndFallsSilentOnStop) {
  Bgm.BgmMode = 2;
  Bgm.BgmFile = FixturePath("short tone.mp3");  // the folder's name has a blank
  CaptureWatch capture;
  Kesmo_BGM().Mp3Play();
  capture.Run(5.2, [] { Kesmo_BGM().Mp3KeepLooping(); });
  const double stopped = capture.Now();
  Kesmo_BGM().Mp3Stop();
  capture.Run(1.5);
  const std::string timeline = capture.Describe();
  std::printf("capture timeline:%s\n", timeline.c_str());
  SCOPED_TRACE("capture timeline:" + timeline);

  EXPECT_TRUE(capture.AnyLoud(0, 1.0)) << "the tone is heard within a second of the start";
  // The 0.8 s tone ends well inside every second, so each one-second tick finds it ended
  // and starts it again: it sounds in every later second of the run, after silences no
  // longer than about the rest of a tick period.
  for (int second = 1; second < 5; ++second)
    EXPECT_TRUE(capture.AnyLoud(second, second + 1.0)) << "heard again in second " << second;
  for (double s : capture.SilencesBetweenSounds(0.15)) EXPECT_LE(s, 1.6) << "restarted within about a second";
  // Nothing more is written once the stream has stopped (allowing a moment to stop).
  EXPECT_FALSE(capture.AnyLoud(stopped + 0.3, capture.Now()));
  EXPECT_EQ(capture.GrowthAfter(stopped + 0.3), 0u);
}

TEST_F(MusicSoundTest, WavLoopsUntilStopped) {
  Bgm.BgmMode = 2;
  Bgm.BgmFile = FixturePath("short tone.wav");
  CaptureWatch capture;
  Kesmo_BGM().WavPlay();
  EXPECT_NE(LastApiResult, 0) << "the sound player took the file";
  capture.Run(2.5);
  const double stopped = capture.Now();
  Kesmo_BGM().WavStop();
  capture.Run(1.0);
  const std::string timeline = capture.Describe();
  std::printf("capture timeline:%s\n", timeline.c_str());
  SCOPED_TRACE("capture timeline:" + timeline);

  // The 0.5 s sound is heard throughout, in a loop with no gaps worth a sampling interval.
  EXPECT_TRUE(capture.AnyLoud(0, 0.5));
  EXPECT_TRUE(capture.AnyLoud(1.5, stopped));
  EXPECT_TRUE(capture.SilencesBetweenSounds(0.15).empty());
  EXPECT_FALSE(capture.AnyLoud(stopped + 0.3, capture.Now()));
  EXPECT_EQ(capture.GrowthAfter(stopped + 0.3), 0u);
}

// A platform that passes everything to winmm and notes the MCI commands on the way.
class RecordingWinmm : public WinmmMusicPlatform {
 public:
  uint32_t SendMciString(const char* command, char* reply, uint32_t replyLength) override {
    commands.push_back(command);
    return WinmmMusicPlatform::SendMciString(command, reply, replyLength);
  }
  std::vector<std::string> commands;
};

TEST_F(MusicSoundTest, WithoutACdDriveTheFirstPollEndsPolling) {
  RecordingWinmm winmm;
  BgmSettings settings;
  settings.BgmMode = 1;
  settings.BgmRepeatTrack = 2;
  int32_t last = 0;
  BgmModule bgm(winmm, settings, last);
  CaptureWatch capture;
  bgm.CdOpen();
  // As the run's 200 ms CD timer, which stays on only while polling is active.
  bool timerOn = true;
  int polls = 0;
  capture.Run(1.0, [&] {
    if (!timerOn) return;
    bgm.CdPoll();
    ++polls;
    timerOn = bgm.CdPollActive();
  }, 200);

  EXPECT_EQ(polls, 1);
  EXPECT_FALSE(bgm.CdPollActive());
  EXPECT_EQ(winmm.commands,
            (std::vector<std::string>{"open cdaudio", "set cdaudio time format tmsf", "status cdaudio current track"}));
  EXPECT_GE(last, 256) << "an MCI error code";
  EXPECT_FALSE(bgm.MciLastReply().empty()) << "the platform's text for the error";
  EXPECT_EQ(capture.GrowthAfter(0), 0u) << "nothing sounds";
}

// Paths that cannot play: the run stays silent, nothing is shown and nothing breaks.
TEST_F(MusicSoundTest, Mp3PathsThatCannotPlayStaySilent) {
  const std::string folder = UnixToWindows(QUORVEL_MUSIC_FIXTURES);
  const std::string longName = "Z:\\" + std::string(248, 'n') + ".mp3";
  ASSERT_EQ(longName.size(), 255u);
  const std::string paths[] = {folder + "\\missing tone.mp3", folder, longName, ""};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Bgm.BgmFile = path;
    CaptureWatch capture;
    Kesmo_BGM().Mp3Play();
    capture.Run(0.6, [] { Kesmo_BGM().Mp3KeepLooping(); }, 200);
    Kesmo_BGM().Mp3Stop();
    capture.Run(0.2);
    EXPECT_FALSE(capture.AnyLoud(0, capture.Now())) << capture.Describe();
  }
}

TEST_F(MusicSoundTest, Mp3WithAJapaneseNamePlays) {
  // "音楽 テスト.mp3" in Shift-JIS, the system's ANSI code page.
  const std::string japanese = UnixToWindows(QUORVEL_MUSIC_FIXTURES) + "\\\x89\xb9\x8a\x79 \x83\x65\x83\x58\x83\x67.mp3";
  ASSERT_TRUE(CopyFileA(FixturePath("short tone.mp3").c_str(), japanese.c_str(), FALSE));
  Bgm.BgmFile = japanese;
  CaptureWatch capture;
  Kesmo_BGM().Mp3Play();
  capture.Run(1.2);
  Kesmo_BGM().Mp3Stop();
  DeleteFileA(japanese.c_str());
  EXPECT_TRUE(capture.AnyLoud(0, 1.2)) << capture.Describe();
}

TEST_F(MusicSoundTest, MissingWavStaysSilent) {
  Bgm.BgmFile = UnixToWindows(QUORVEL_MUSIC_FIXTURES) + "\\missing tone.wav";
  CaptureWatch capture;
  Kesmo_BGM().WavPlay();
  capture.Run(0.8);
  Kesmo_BGM().WavStop();
  capture.Run(0.2);
  EXPECT_FALSE(capture.AnyLoud(0, capture.Now())) << capture.Describe();
}

}  // namespace
}  // namespace quorvel::test
