// The saver run end to end: the real Quorvel.scr starts the real Quorvel.dll under Wine,
// real key presses end it, and the test watches both from outside through Win32.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/win32/capture_watch.h"
#include "support/win32/cursor_count.h"
#include "support/win32/input.h"
#include "support/win32/install_folder.h"
#include "support/win32/music_fixtures.h"
#include "support/win32/process.h"
#include "support/win32/test_window.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr char kRenderer[] = "QuorvelVC";
constexpr char kRunForm[] = "Kesmo_Main";

std::string CaptureFile() { return CapturePath(QUORVEL_BINARY_DIR "/wine-env/audio/default.wav"); }

// The launcher's user-interface thread: the one that owns its run form.
DWORD RunFormThread() { return GetWindowThreadProcessId(FindTitled(kRunForm), nullptr); }

// A saver run in a fresh install folder, ended by a key press on the renderer.
class SaverRunE2E : public ::testing::Test {
 protected:
  void TearDown() override {
    // Never leave a full-screen window behind for the next test.
    launcher_.Kill();
    WaitUntilNoTitled(kRenderer, 10s);
  }

  void StartRun(const std::string& commandLine) {
    ASSERT_TRUE(launcher_.Start(folder_.Scr(), commandLine, folder_.Path()));
    ASSERT_TRUE(WaitForTitled(kRenderer, 20s)) << "the renderer's window never appeared";
    // Input goes to the foreground window: wait until the renderer has come to the front.
    ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == FindTitled(kRenderer); }, 20s))
        << "the renderer's window never came to the front";
  }

  // A key press ends the renderer; returns how long the launcher outlived its window.
  std::chrono::milliseconds EndRunWithKeyAndWait() {
    PressKey(VK_SPACE);
    ReleaseKey(VK_SPACE);
    EXPECT_TRUE(WaitUntilNoTitled(kRenderer, 10s)) << "the renderer did not close on a key";
    const auto gone = std::chrono::steady_clock::now();
    EXPECT_EQ(launcher_.WaitForExit(10s), 0) << "the launcher did not end after the renderer";
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gone);
  }

  InstallFolder folder_;
  ChildProcess launcher_;
};

// The cursor is read on the launcher's own input state, joined from outside; a new
// thread's count starts at 0, and "/s" hides the cursor once. Its giving back at the end
// cannot be seen from outside (the system drops an ended thread's share of the count), so
// that step is proven through the run's platform seam only.
TEST_F(SaverRunE2E, RunsTheSwarmUnderAnInvisibleRunFormAndEndsWithTheRenderer) {
  const struct {
    const char* commandLine;
    int cursorCountDuringRun;
  } cases[] = {{"/s", -1}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("command line \"") + c.commandLine + "\"");
    StartRun(c.commandLine);
    const HWND runForm = FindTitled(kRunForm);
    ASSERT_NE(runForm, nullptr) << "no window titled Kesmo_Main during the run";
    EXPECT_FALSE(IsWindowVisible(runForm));
    EXPECT_FALSE(GetWindowLongA(runForm, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    DWORD runFormProcess = 0;
    GetWindowThreadProcessId(runForm, &runFormProcess);
    EXPECT_EQ(runFormProcess, launcher_.Id());
    CursorCountReader cursor(RunFormThread());
    ASSERT_TRUE(cursor.Joined()) << "could not join the launcher's input";
    EXPECT_EQ(cursor.Read(), c.cursorCountDuringRun) << "the launcher's cursor during the run";

    EndRunWithKeyAndWait();
    EXPECT_EQ(FindTitled(kRunForm), nullptr);
  }
}

TEST_F(SaverRunE2E, EveryOtherStartEndsAtOnceWhileARunGoesOn) {
  StartRun("/s");
  // A real host, hidden so that the renderer stays in front: a preview that got past the
  // instance check would live as long as its host.
  TestWindow host("Display Properties preview", 0, 0, 152, 112, /*visible=*/false);
  for (const std::string& commandLine :
       {std::string("/s"), std::string("/c"), "/p " + host.HandleText(), std::string()}) {
    SCOPED_TRACE(commandLine);
    ChildProcess second;
    ASSERT_TRUE(second.Start(folder_.Scr(), commandLine, folder_.Path()));
    EXPECT_EQ(second.WaitForExit(10s), 0) << "a second start did not end at once";
  }
  EXPECT_NE(FindTitled(kRenderer), nullptr);
  EndRunWithKeyAndWait();
}

// A second window of the renderer's title (any process's) keeps the run going.
TEST_F(SaverRunE2E, AnotherWindowOfTheRenderersTitleKeepsTheRunGoing) {
  StartRun("/s");
  const HWND renderer = FindTitled(kRenderer);
  TestWindow second(kRenderer, 0, 0, 10, 10, /*visible=*/false);
  ASSERT_NE(second.Get(), nullptr);
  ASSERT_TRUE(WaitUntil([renderer] { return GetForegroundWindow() == renderer; }, 10s));
  PressKey(VK_SPACE);
  ReleaseKey(VK_SPACE);
  ASSERT_TRUE(WaitUntil([renderer] { return !IsWindow(renderer); }, 10s));
  // Several watch intervals later the run is still there.
  Sleep(500);
  EXPECT_TRUE(launcher_.Running());
  EXPECT_NE(FindTitled(kRunForm), nullptr);

  second.Destroy();
  EXPECT_EQ(launcher_.WaitForExit(10s), 0);
}

// Quorvel.dll is there for the start-up check but cannot run: the run ends at once, and
// the music it started on the way ends with it.
TEST(SaverRunWithBrokenRenderer, EndsCleanlyWhenTheRendererCannotStart) {
  InstallFolder folder(InstallFolder::WithoutRenderer);
  const std::string notAProgram = folder.Path() + "Quorvel.dll";
  HANDLE file = CreateFileA(notAProgram.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, "not a program", 13, &written, nullptr);
  CloseHandle(file);
  folder.WriteSettings(" 2", " 0", MusicFixture("short tone.mp3"));

  CaptureWatch capture(CaptureFile());
  ChildProcess launcher;
  ASSERT_TRUE(launcher.Start(folder.Scr(), "/s", folder.Path()));
  EXPECT_EQ(launcher.WaitForExit(15s), 0);
  const double ended = capture.Now();
  EXPECT_EQ(FindTitled(kRunForm), nullptr);
  capture.Run(1.5);
  SCOPED_TRACE("capture timeline:" + capture.Describe());
  EXPECT_EQ(capture.GrowthAfter(ended + 0.5), 0u) << "no stream left open after the run";
}

// The run gives the renderer a fair start: a renderer slow to make its window still gets
// its run, and one that never makes a window ends the run after a bounded wait.
class SaverRunWithStandIn : public ::testing::Test {
 protected:
  explicit SaverRunWithStandIn() : folder_(InstallFolder::WithoutRenderer) {
    folder_.Put(ProductFolder() + "stand_in_renderer.exe", "Quorvel.dll");
  }
  ~SaverRunWithStandIn() override { SetEnvironmentVariableA("QUORVEL_STAND_IN", nullptr); }

  void Start(const char* part) {
    SetEnvironmentVariableA("QUORVEL_STAND_IN", part);  // inherited through the launcher
    ASSERT_TRUE(launcher_.Start(folder_.Scr(), "/s", folder_.Path()));
  }

  InstallFolder folder_;
  ChildProcess launcher_;
};

TEST_F(SaverRunWithStandIn, ARendererSlowToMakeItsWindowStillGetsItsRun) {
  Start("late");
  ASSERT_TRUE(WaitForTitled(kRunForm, 10s));
  Sleep(1000);  // twenty watch intervals, and still no renderer window
  EXPECT_TRUE(launcher_.Running()) << "the run ended before the renderer made its window";
  ASSERT_TRUE(WaitForTitled(kRenderer, 10s));
  EXPECT_TRUE(WaitUntilNoTitled(kRenderer, 10s));
  EXPECT_EQ(launcher_.WaitForExit(10s), 0) << "the run ends with the renderer's window";
}

TEST_F(SaverRunWithStandIn, ARendererThatNeverMakesAWindowEndsTheRunAfterABoundedWait) {
  Start("never");
  ASSERT_TRUE(WaitForTitled(kRunForm, 10s));
  Sleep(2000);
  EXPECT_TRUE(launcher_.Running()) << "the renderer still had time to make its window";
  EXPECT_EQ(launcher_.WaitForExit(20s), 0) << "the run ended after its wait for the renderer";
}

// Music during a run, heard through the test environment's capture file: it sounds
// while the swarm runs and stops with the run.
class SaverRunMusicE2E : public SaverRunE2E {
 protected:
  struct MusicRun {
    CaptureWatch capture;
    double ended = 0;              // when the run was ended, on the capture's clock
    bool goingOnAtTheEnd = false;  // launcher and run form still there just before
  };

  // Runs the saver for `seconds` with the given settings, ends it with a key, listens on.
  MusicRun RunWithMusic(const std::string& mode, const std::string& file, double seconds) {
    folder_.WriteSettings(mode, " 0", file);
    MusicRun run{CaptureWatch(CaptureFile())};
    StartRun("/s");
    run.capture.Run(seconds);
    run.goingOnAtTheEnd = launcher_.Running() && FindTitled(kRunForm) != nullptr;
    run.ended = run.capture.Now();
    EndRunWithKeyAndWait();
    run.capture.Run(1.0);
    return run;
  }
};

TEST_F(SaverRunMusicE2E, FileMusicPlaysDuringTheRunAndStopsWithIt) {
  struct Case {
    const char* name;
    std::string file;  // as stored in the settings
  } cases[] = {
      {"MP3 in a folder whose name has a blank", MusicFixture("short tone.mp3")},
      {"MP3 spelt .Mp3", folder_.Put(MusicFixture("short tone.mp3"), "tone.Mp3")},
      {"WAV", MusicFixture("short tone.wav")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MusicRun run = RunWithMusic(" 2", c.file, 3.0);
    SCOPED_TRACE("capture timeline:" + run.capture.Describe());
    EXPECT_TRUE(run.goingOnAtTheEnd) << "the run ended without its renderer closing";
    EXPECT_TRUE(run.capture.AnyLoud(0, run.ended)) << "music while the swarm runs";
    EXPECT_TRUE(run.capture.AnyLoud(run.ended - 1.2, run.ended)) << "music still at the end of the run";
    EXPECT_EQ(run.capture.GrowthAfter(run.ended + 0.5), 0u) << "silence once the run has ended";
    EXPECT_EQ(FindTitled(kRunForm), nullptr);
  }
}

// Without music the swarm still runs: well past the CD poll's first tick and many watch
// intervals, the run is still going, and the key still ends it.
TEST_F(SaverRunMusicE2E, NoSoundFromOtherFileKindsOrWithoutACdDrive) {
  struct Case {
    const char* name;
    std::string mode, file;
  } cases[] = {
      {"a .wma file", " 2", folder_.Put(MusicFixture("short tone.mp3"), "tone.wma")},
      {"music CD without a drive", " 1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MusicRun run = RunWithMusic(c.mode, c.file, 1.5);
    EXPECT_TRUE(run.goingOnAtTheEnd) << "the run ended without its renderer closing";
    EXPECT_FALSE(run.capture.AnyLoud(0, run.capture.Now())) << run.capture.Describe();
    EXPECT_EQ(FindTitled(kRunForm), nullptr);
  }
}

TEST_F(SaverRunMusicE2E, ARendererCrashEndsTheRunWithTheMusicStopped) {
  folder_.WriteSettings(" 2", " 0", MusicFixture("short tone.mp3"));
  CaptureWatch capture(CaptureFile());
  StartRun("/s");
  capture.Run(1.5);
  ASSERT_TRUE(TerminateRenderer());
  const double ended = capture.Now();
  EXPECT_EQ(launcher_.WaitForExit(10s), 0);
  EXPECT_EQ(FindTitled(kRunForm), nullptr);
  capture.Run(1.0);
  SCOPED_TRACE("capture timeline:" + capture.Describe());
  EXPECT_TRUE(capture.AnyLoud(0, ended)) << "music while the swarm ran";
  EXPECT_EQ(capture.GrowthAfter(ended + 0.5), 0u) << "silence once the run has ended";
}

// At log-off the system closes the run form itself: the music stops then too.
TEST_F(SaverRunMusicE2E, TheMusicStopsWhenTheSystemEndsTheSession) {
  folder_.WriteSettings(" 2", " 0", MusicFixture("short tone.mp3"));
  CaptureWatch capture(CaptureFile());
  StartRun("/s");
  capture.Run(1.5);
  const HWND runForm = FindTitled(kRunForm);
  ASSERT_NE(runForm, nullptr);
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(runForm, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 5000, &answer);
  SendMessageTimeoutA(runForm, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 5000, &answer);
  const double ended = capture.Now();
  EXPECT_EQ(launcher_.WaitForExit(10s), 0);
  capture.Run(1.0);
  SCOPED_TRACE("capture timeline:" + capture.Describe());
  EXPECT_TRUE(capture.AnyLoud(0, ended));
  EXPECT_EQ(capture.GrowthAfter(ended + 0.5), 0u);
  // The renderer is its own program: close it as the user would.
  ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == FindTitled(kRenderer); }, 10s));
  PressKey(VK_SPACE);
  ReleaseKey(VK_SPACE);
  EXPECT_TRUE(WaitUntilNoTitled(kRenderer, 10s));
}

}  // namespace
}  // namespace quorvel::test
