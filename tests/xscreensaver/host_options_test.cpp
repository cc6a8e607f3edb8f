// The Linux program's command line: what each option line gives, and which lines are
// refused (the program then exits with status 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xscreensaver/host_options.h"

namespace quorvel::test {
namespace {

struct AcceptedCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* screensaverWindow;  // XSCREENSAVER_WINDOW, null when unset
  DrawTarget target;
  uint64_t windowId;
  bool showFrameRate;
  int64_t delay;
  MusicSource music;
  std::string musicFile;
  int32_t cdTrack;
};

TEST(HostOptionsTest, AcceptedLinesGiveTheirTargetPacingAndMusic) {
  const auto kOwn = DrawTarget::kOwnWindow;
  const auto kRoot = DrawTarget::kRoot;
  const auto kGiven = DrawTarget::kGivenWindow;
  const auto kNone = MusicSource::kNone;
  const AcceptedCase cases[] = {
      {"nothing: a window of its own", {}, nullptr, kOwn, 0, false, 0, kNone, "", 0},
      {"root without the daemon", {"-root"}, nullptr, kRoot, 0, false, 0, kNone, "", 0},
      {"root hands over the daemon's window",
       {"--root"},
       "0x2a00007",
       kGiven,
       0x2a00007,
       false,
       0,
       kNone,
       "",
       0},
      {"an empty XSCREENSAVER_WINDOW is unset", {"-root"}, "", kRoot, 0, false, 0, kNone, "", 0},
      {"the variable alone draws nowhere else", {}, "0x2a00007", kOwn, 0, false, 0, kNone, "", 0},
      {"window id in hexadecimal",
       {"-window-id", "0x400001"},
       nullptr,
       kGiven,
       0x400001,
       false,
       0,
       kNone,
       "",
       0},
      {"window id in decimal", {"--window-id", "4194305"}, nullptr, kGiven, 4194305, false, 0, kNone, "", 0},
      {"window id wins over the variable",
       {"--window-id", "0X1F"},
       "0x2a00007",
       kGiven,
       0x1f,
       false,
       0,
       kNone,
       "",
       0},
      {"the last target wins", {"--window-id", "7", "-window"}, nullptr, kOwn, 7, false, 0, kNone, "", 0},
      {"fps and delay", {"-fps", "-delay", "20000"}, nullptr, kOwn, 0, true, 20000, kNone, "", 0},
      {"delay of a whole second", {"--delay", "1000000"}, nullptr, kOwn, 0, false, 1000000, kNone, "", 0},
      {"music file with blanks",
       {"--music", "/home/a b/song.mp3", "--root"},
       nullptr,
       kRoot,
       0,
       false,
       0,
       MusicSource::kFile,
       "/home/a b/song.mp3",
       0},
      {"cd without a track, then an option",
       {"--cd", "--fps"},
       nullptr,
       kOwn,
       0,
       true,
       0,
       MusicSource::kCd,
       "",
       0},
      {"cd with a track to repeat", {"--cd", "3"}, nullptr, kOwn, 0, false, 0, MusicSource::kCd, "", 3},
      {"cd at the end of the line", {"--root", "--cd"}, nullptr, kRoot, 0, false, 0, MusicSource::kCd, "", 0},
      {"XScreenSaver's colormap and visual options change nothing",
       {"-install", "-noinstall", "-visual", "best"},
       nullptr,
       kOwn,
       0,
       false,
       0,
       kNone,
       "",
       0},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HostOptionsResult result = ParseHostOptions(c.arguments, c.screensaverWindow);
    ASSERT_TRUE(result.options.has_value()) << result.error;
    const HostOptions& o = *result.options;
    EXPECT_EQ(o.window.target, c.target);
    if (c.target == kGiven) {
      EXPECT_EQ(o.window.windowId, c.windowId);
    }
    EXPECT_EQ(o.pacing.showFrameRate, c.showFrameRate);
    EXPECT_EQ(o.pacing.delayMicroseconds, c.delay);
    EXPECT_EQ(o.music.source, c.music);
    EXPECT_EQ(o.music.file, c.musicFile);
    EXPECT_EQ(o.music.cdTrack, c.cdTrack);
  }
}

struct RefusedCase {
  std::vector<std::string> arguments;
  const char* screensaverWindow;
  const char* errorHolds;  // a piece of the message that names the fault
};

TEST(HostOptionsTest, RefusedLinesSayWhatIsWrong) {
  const RefusedCase cases[] = {
      {{"--bogus"}, nullptr, "unknown option: --bogus"},
      {{"root"}, nullptr, "unknown option: root"},
      {{"-window-id"}, nullptr, "-window-id needs a value"},
      {{"-window-id", "0"}, nullptr, "not a window id: 0"},
      {{"-window-id", "0x"}, nullptr, "not a window id: 0x"},
      {{"-window-id", "12ab"}, nullptr, "not a window id: 12ab"},
      {{"-window-id", "-5"}, nullptr, "not a window id: -5"},
      {{"-window-id", "0x100000000"}, nullptr, "not a window id"},
      {{"--root"}, "nonsense", "XSCREENSAVER_WINDOW is not a window id: nonsense"},
      {{"--music"}, nullptr, "--music needs a value"},
      {{"--music", ""}, nullptr, "--music needs a value"},
      {{"--delay", "fast"}, nullptr, "the delay is microseconds"},
      {{"--delay", "-1"}, nullptr, "the delay is microseconds"},
      {{"--delay", "1000001"}, nullptr, "the delay is microseconds"},
      {{"--delay"}, nullptr, "--delay needs a value"},
      {{"--cd", "100"}, nullptr, "a CD track is a number"},
      {{"-visual"}, nullptr, "-visual needs a value"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const HostOptionsResult result = ParseHostOptions(c.arguments, c.screensaverWindow);
    EXPECT_FALSE(result.options.has_value());
    EXPECT_FALSE(result.helpWanted);
    EXPECT_NE(result.error.find(c.errorHolds), std::string::npos) << result.error;
  }
}

TEST(HostOptionsTest, HelpStopsReadingBeforeLaterFaults) {
  const HostOptionsResult result = ParseHostOptions({"--help", "--bogus"}, nullptr);
  EXPECT_TRUE(result.helpWanted);
  EXPECT_FALSE(result.options.has_value());
}

}  // namespace
}  // namespace quorvel::test
