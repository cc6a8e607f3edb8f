// Real sound under Wine: the music module over winmm plays the test sounds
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

#include "common/bgm_settings.h"
#include "music/bgm_module.h"
#include "music/win32/winmm_music_platform.h"
#include "support/win32/capture_watch.h"
#include "support/win32/music_fixtures.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

// The music module as Quorvel.scr wires it: one per process, over winmm, reading these
// settings and storing its results here.
BgmSettings Bgm;
int32_t LastApiResult = 0;

BgmModule& Music() {
  static WinmmMusicPlatform platform;
  static BgmModule module(platform, Bgm, LastApiResult);
  return module;
}

// The capture file of this test program.
std::string Capture() { return CapturePath(QUORVEL_BINARY_DIR "/wine-env/audio/default.wav"); }

class MusicSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bgm = BgmSettings{};
    ASSERT_NE(FileSize(MusicFixture("short tone.mp3")), 0u)
        << "fixture missing: " << MusicFixture("short tone.mp3");
  }
  void TearDown() override {
    EXPECT_TRUE(VisibleWindowsOf(GetCurrentProcessId()).empty()) << "the music never shows anything";
  }
};

TEST_F(MusicSoundTest, Mp3IsAudibleRestartsAfterItEndsAndFallsSilentOnStop) {
  Bgm.BgmMode = 2;
  Bgm.BgmFile = MusicFixture("short tone.mp3");  // the folder's name has a blank
  CaptureWatch capture(Capture());
  Music().Mp3Play();
  // Opening the MP3 player can take most of a second on a loaded machine; the seconds
  // below count from when it was asked to play.
  const double playing = capture.Now();
  capture.Run(5.2, [] { Music().Mp3KeepLooping(); });
  const double stopped = capture.Now();
  Music().Mp3Stop();
  capture.Run(1.5);
  const std::string timeline = capture.Describe();
  std::printf("capture timeline:%s\n", timeline.c_str());
  SCOPED_TRACE("capture timeline:" + timeline);

  EXPECT_TRUE(capture.AnyLoud(0, playing + 1.0)) << "the tone is heard within a second of the start";
  // The 0.8 s tone ends well inside every second, so each one-second tick finds it ended
  // and starts it again: it sounds in every later second of the run, after silences no
  // longer than about the rest of a tick period.
  for (int second = 1; second < 5; ++second)
    EXPECT_TRUE(capture.AnyLoud(playing + second, playing + second + 1.0))
        << "heard again in second " << second;
  for (double s : capture.SilencesBetweenSounds(0.15)) EXPECT_LE(s, 1.6) << "restarted within about a second";
  // Nothing more is written once the stream has stopped (allowing a moment to stop).
  EXPECT_FALSE(capture.AnyLoud(stopped + 0.3, capture.Now()));
  EXPECT_EQ(capture.GrowthAfter(stopped + 0.3), 0u);
}

TEST_F(MusicSoundTest, WavLoopsUntilStopped) {
  Bgm.BgmMode = 2;
  Bgm.BgmFile = MusicFixture("short tone.wav");
  CaptureWatch capture(Capture());
  Music().WavPlay();
  EXPECT_NE(LastApiResult, 0) << "the sound player took the file";
  const double playing = capture.Now();
  capture.Run(2.5);
  const double stopped = capture.Now();
  Music().WavStop();
  capture.Run(1.0);
  const std::string timeline = capture.Describe();
  std::printf("capture timeline:%s\n", timeline.c_str());
  SCOPED_TRACE("capture timeline:" + timeline);

  // The 0.5 s sound is heard throughout, in a loop with no gaps worth a sampling interval.
  EXPECT_TRUE(capture.AnyLoud(0, playing + 0.5));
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
  CaptureWatch capture(Capture());
  bgm.CdOpen();
  // As the run's 200 ms CD timer, which stays on only while polling is active.
  bool timerOn = true;
  int polls = 0;
  capture.Run(
      1.0,
      [&] {
        if (!timerOn) return;
        bgm.CdPoll();
        ++polls;
        timerOn = bgm.CdPollActive();
      },
      200);

  EXPECT_EQ(polls, 1);
  EXPECT_FALSE(bgm.CdPollActive());
  EXPECT_EQ(winmm.commands, (std::vector<std::string>{"open cdaudio", "set cdaudio time format tmsf",
                                                      "status cdaudio current track"}));
  EXPECT_GE(last, 256) << "an MCI error code";
  EXPECT_FALSE(bgm.MciLastReply().empty()) << "the platform's text for the error";
  EXPECT_EQ(capture.GrowthAfter(0), 0u) << "nothing sounds";
}

// The two file sources as a run starts, keeps and stops them.
struct FileSource {
  const char* name;
  const char* extension;
  void (*play)();
  void (*keep)();  // the MP3's one-second tick; nothing for the WAV loop
  void (*stop)();
};

const FileSource kFileSources[] = {
    {"MP3", ".mp3", [] { Music().Mp3Play(); }, [] { Music().Mp3KeepLooping(); }, [] { Music().Mp3Stop(); }},
    {"WAV", ".wav", [] { Music().WavPlay(); }, [] {}, [] { Music().WavStop(); }},
};

// Paths that cannot play: the run stays silent, nothing is shown and nothing breaks.
TEST_F(MusicSoundTest, PathsThatCannotPlayStaySilent) {
  const std::string folder = MusicFixtureFolder();
  for (const FileSource& source : kFileSources) {
    const std::string longName = "Z:\\" + std::string(248, 'n') + source.extension;
    ASSERT_EQ(longName.size(), 255u);
    const std::string paths[] = {folder + "\\missing tone" + source.extension, folder, longName, ""};
    for (const std::string& path : paths) {
      SCOPED_TRACE(std::string(source.name) + " " + path);
      Bgm.BgmFile = path;
      CaptureWatch capture(Capture());
      source.play();
      capture.Run(0.6, source.keep, 200);
      source.stop();
      capture.Run(0.2);
      EXPECT_FALSE(capture.AnyLoud(0, capture.Now())) << capture.Describe();
    }
  }
}

TEST_F(MusicSoundTest, AJapaneseFileNamePlays) {
  for (const FileSource& source : kFileSources) {
    SCOPED_TRACE(source.name);
    // "音楽 テスト" in Shift-JIS, the system's ANSI code page.
    const std::string japanese =
        MusicFixture(std::string("\x89\xb9\x8a\x79 \x83\x65\x83\x58\x83\x67") + source.extension);
    const std::string original = MusicFixture(std::string("short tone") + source.extension);
    ASSERT_TRUE(CopyFileA(original.c_str(), japanese.c_str(), FALSE));
    Bgm.BgmFile = japanese;
    CaptureWatch capture(Capture());
    source.play();
    capture.Run(1.2);
    source.stop();
    DeleteFileA(japanese.c_str());
    EXPECT_TRUE(capture.AnyLoud(0, capture.Now())) << capture.Describe();
  }
}

}  // namespace
}  // namespace quorvel::test
