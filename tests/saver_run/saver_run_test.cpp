// The saver run's rules against a recording platform and music: what starts at Load,
// what each timer does, when the watch ends the run, and what QueryUnload stops.
#include "saver_run/saver_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Calls = std::vector<std::string>;

// Platform and music in one recorder, so that the order across both is visible.
class Recorder : public RunPlatform, public RunMusic {
 public:
  Calls calls;
  std::map<RunTimer, bool> timers{
      {RunTimer::Mp3Loop, false}, {RunTimer::CdPoll, false}, {RunTimer::Watch, true}};
  bool rendererWindow = false;
  bool rendererRunning = true;
  bool cdPollActive = true;
  uint32_t now = 1000;
  int32_t cursorCount = -1;

  std::string ApplicationFolder() override { return "C:\\Saver"; }
  void StartProgram(const std::string& path) override { calls.push_back("start " + path); }
  bool StartedProgramRunning() override { return rendererRunning; }
  void ReleaseStartedProgram() override { calls.push_back("release"); }
  bool TopLevelWindowTitled(const char* title) override {
    return std::string(title) == "QuorvelVC" && rendererWindow;
  }
  uint32_t MillisecondsNow() override { return now; }
  int32_t ShowCursor(int32_t flag) override {
    calls.push_back("ShowCursor " + std::to_string(flag));
    return cursorCount += flag ? 1 : -1;
  }
  void SetTimerEnabled(RunTimer timer, bool enabled) override {
    if (timer != RunTimer::Watch) calls.push_back(std::string(Name(timer)) + (enabled ? " on" : " off"));
    timers[timer] = enabled;
  }
  bool TimerEnabled(RunTimer timer) override { return timers[timer]; }
  void UnloadForm() override { calls.push_back("unload"); }
  void EndProgram() override { calls.push_back("end"); }

  void CdOpen() override { calls.push_back("CdOpen"); }
  void CdPoll() override { calls.push_back("CdPoll"); }
  bool CdPollActive() const override { return cdPollActive; }
  void CdStop() override { calls.push_back("CdStop"); }
  void Mp3Play() override { calls.push_back("Mp3Play"); }
  void Mp3KeepLooping() override { calls.push_back("Mp3KeepLooping"); }
  void Mp3Stop() override { calls.push_back("Mp3Stop"); }
  void WavPlay() override { calls.push_back("WavPlay"); }
  void WavStop() override { calls.push_back("WavStop"); }

  static const char* Name(RunTimer timer) {
    return timer == RunTimer::Mp3Loop ? "Timer1" : timer == RunTimer::CdPoll ? "Timer2" : "Timer3";
  }
};

struct RunFixture {
  Recorder rec;
  BgmSettings settings;
  int32_t savedCursorCount = -1;
  SaverRun run;

  RunFixture(int16_t mode, std::string file, CursorAtStart cursorAtStart = CursorAtStart::Hidden)
      : settings{mode, 0, std::move(file)}, run(rec, rec, settings, cursorAtStart, savedCursorCount) {}
};

TEST(FileKind, TakesTheLastThreeCharactersUpperCased) {
  struct Case {
    std::string path, kind;
  } cases[] = {
      {"C:\\Music\\song.mp3", "MP3"},
      {"C:\\Music\\song.Mp3", "MP3"},
      {"C:\\Music\\loop.wav", "WAV"},
      {"C:\\Music\\song.wma", "WMA"},
      {"ab", "AB"},
      {"", ""},
      // A double-byte character is one character; its trail byte 'W' is no letter.
      {"C:\\\x83WAV", "\x83WAV"},
      {"C:\\\x89\xb9\x8a\x79.wav", "WAV"},
      // A trail byte in the letter range is never upper-cased.
      {"ab\x83wA", "B\x83wA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileKindOf(c.path), c.kind);
  }
}

TEST(SaverRunLoad, StartsTheRendererThenTheChosenMusic) {
  struct Case {
    const char* name;
    int16_t mode;
    std::string file;
    Calls calls;
  } cases[] = {
      {"no music", 0, "C:\\a.mp3", {"start C:\\Saver\\Quorvel.dll"}},
      {"CD", 1, "", {"start C:\\Saver\\Quorvel.dll", "CdOpen", "Timer2 on"}},
      {"MP3", 2, "C:\\My Music\\a.mp3", {"start C:\\Saver\\Quorvel.dll", "Mp3Play", "Timer1 on"}},
      {"MP3 mixed case", 2, "C:\\a.Mp3", {"start C:\\Saver\\Quorvel.dll", "Mp3Play", "Timer1 on"}},
      {"WAV", 2, "C:\\a.WAV", {"start C:\\Saver\\Quorvel.dll", "WavPlay"}},
      {"other kind", 2, "C:\\a.wma", {"start C:\\Saver\\Quorvel.dll"}},
      {"unknown mode", 5, "C:\\a.mp3", {"start C:\\Saver\\Quorvel.dll"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.mode, c.file);
    f.run.Load();
    EXPECT_THAT(f.rec.calls, ElementsAreArray(c.calls));
  }
}

TEST(SaverRunTimers, CdPollTimerFollowsCdPollActive) {
  RunFixture f(1, "");
  f.run.Load();
  f.rec.calls.clear();
  f.run.OnCdPollTimer();
  f.rec.cdPollActive = false;
  f.run.OnCdPollTimer();
  EXPECT_THAT(f.rec.calls, ElementsAre("CdPoll", "Timer2 on", "CdPoll", "Timer2 off"));
}

TEST(SaverRunTimers, Mp3TimerKeepsTheFileLooping) {
  RunFixture f(2, "a.mp3");
  f.run.OnMp3LoopTimer();
  EXPECT_THAT(f.rec.calls, ElementsAre("Mp3KeepLooping"));
}

// The watch waits for the renderer's fair start, then ends the run once no window
// titled "QuorvelVC" is left.
TEST(SaverRunWatch, EndsTheRunOnlyAfterTheRendererHadItsStart) {
  struct Step {
    uint32_t advanceMs;
    bool window, running;
    bool unloaded;  // after this watch
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"normal start: no window yet, then shown, then closed",
       {{50, false, true, false},
        {50, false, true, false},
        {50, true, true, false},
        {50, true, true, false},
        {50, false, false, true}}},
      {"renderer ends without a window (missing or crashed)",
       {{50, false, true, false}, {50, false, false, true}}},
      {"renderer runs but never makes a window",
       {{50, false, true, false},
        {kRendererStartTimeoutMs - 100, false, true, false},
        {50, false, true, true}}},
      {"a second window of the title keeps the run going",
       {{50, true, true, false},
        {50, true, false, false},
        {50, true, false, false},
        {50, false, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(0, "");
    f.run.Load();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("watch " + std::to_string(i));
      f.rec.now += c.steps[i].advanceMs;
      f.rec.rendererWindow = c.steps[i].window;
      f.rec.rendererRunning = c.steps[i].running;
      f.run.OnWatchTimer();
      const bool unloaded = std::find(f.rec.calls.begin(), f.rec.calls.end(), "unload") != f.rec.calls.end();
      ASSERT_EQ(unloaded, c.steps[i].unloaded);
    }
    EXPECT_FALSE(f.rec.timers[RunTimer::Watch]);
    // The process is let go of once, when the start has been judged.
    EXPECT_EQ(std::count(f.rec.calls.begin(), f.rec.calls.end(), "release"), 1);
  }
}

TEST(SaverRunQueryUnload, StopsWhatPlaysGivesTheCursorBackAndEnds) {
  struct Case {
    const char* name;
    int16_t mode;
    std::string file;
    bool cdStillPolled;
    CursorAtStart cursor;
    Calls calls;
  } cases[] = {
      {"CD still polled",
       1,
       "",
       true,
       CursorAtStart::Hidden,
       {"Timer2 off", "CdStop", "ShowCursor -1", "end"}},
      {"CD polling ended on a drive error", 1, "", false, CursorAtStart::Hidden, {"ShowCursor -1", "end"}},
      {"MP3", 2, "a.mp3", false, CursorAtStart::Hidden, {"Timer1 off", "Mp3Stop", "ShowCursor -1", "end"}},
      {"WAV", 2, "a.wav", false, CursorAtStart::Hidden, {"WavStop", "ShowCursor -1", "end"}},
      {"other file kind stops nothing", 2, "a.wma", false, CursorAtStart::Hidden, {"ShowCursor -1", "end"}},
      {"no music", 0, "a.mp3", false, CursorAtStart::Hidden, {"ShowCursor -1", "end"}},
      {"empty command line leaves the cursor alone",
       2,
       "a.mp3",
       false,
       CursorAtStart::Shown,
       {"Timer1 off", "Mp3Stop", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.mode, c.file, c.cursor);
    f.rec.timers[RunTimer::CdPoll] = c.cdStillPolled;
    f.run.QueryUnload();
    EXPECT_THAT(f.rec.calls, ElementsAreArray(c.calls));
  }
}

TEST(SaverRunQueryUnload, GivesBackTheHiddenCursorWithTheSavedCount) {
  RunFixture f(0, "");
  f.rec.cursorCount = -1;  // as Main's hide left it
  f.savedCursorCount = -1;
  f.run.QueryUnload();
  EXPECT_EQ(f.rec.cursorCount, 0);
  EXPECT_EQ(f.savedCursorCount, 0);
}

}  // namespace
}  // namespace quorvel
