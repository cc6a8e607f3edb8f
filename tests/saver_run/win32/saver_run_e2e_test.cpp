// The saver run end to end: the real Quorvel.scr starts the real Quorvel.dll under Wine,
// real key presses end it, and the test watches both from outside through Win32.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/win32/capture_watch.h"
#include "support/win32/install_folder.h"
#include "support/win32/process.h"
#include "support/win32/test_window.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr char kRenderer[] = "QuorvelVC";
constexpr char kRunForm[] = "Kesmo_Main";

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

TEST_F(SaverRunE2E, RunsTheSwarmUnderAnInvisibleRunFormAndEndsWithTheRenderer) {
  for (const char* commandLine : {"/s", ""}) {
    SCOPED_TRACE(std::string("command line \"") + commandLine + "\"");
    StartRun(commandLine);
    const HWND runForm = FindTitled(kRunForm);
    ASSERT_NE(runForm, nullptr) << "no window titled Kesmo_Main during the run";
    EXPECT_FALSE(IsWindowVisible(runForm));
    EXPECT_FALSE(GetWindowLongA(runForm, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    DWORD runFormProcess = 0;
    GetWindowThreadProcessId(runForm, &runFormProcess);
    EXPECT_EQ(runFormProcess, launcher_.Id());

    EndRunWithKeyAndWait();
    EXPECT_EQ(FindTitled(kRunForm), nullptr);
  }
}

TEST_F(SaverRunE2E, EveryOtherStartEndsAtOnceWhileARunGoesOn) {
  StartRun("/s");
  for (const char* commandLine : {"/s", "/c", "/p 0", ""}) {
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

TEST_F(SaverRunE2E, EndsCleanlyWhenTheRendererCrashes) {
  StartRun("/s");
  DWORD rendererProcess = 0;
  GetWindowThreadProcessId(FindTitled(kRenderer), &rendererProcess);
  HANDLE renderer = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, rendererProcess);
  ASSERT_NE(renderer, nullptr);
  TerminateProcess(renderer, 3);
  WaitForSingleObject(renderer, 10000);
  CloseHandle(renderer);
  EXPECT_EQ(launcher_.WaitForExit(10s), 0);
  EXPECT_EQ(FindTitled(kRunForm), nullptr);
}

// Quorvel.dll is there for the start-up check but cannot run: the run ends at once.
TEST(SaverRunWithBrokenRenderer, EndsCleanlyWhenTheRendererCannotStart) {
  InstallFolder folder(InstallFolder::WithoutRenderer);
  const std::string notAProgram = folder.Path() + "Quorvel.dll";
  HANDLE file = CreateFileA(notAProgram.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, "not a program", 13, &written, nullptr);
  CloseHandle(file);

  ChildProcess launcher;
  ASSERT_TRUE(launcher.Start(folder.Scr(), "/s", folder.Path()));
  EXPECT_EQ(launcher.WaitForExit(15s), 0);
  EXPECT_EQ(FindTitled(kRunForm), nullptr);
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
  static std::string Fixture(const char* name) {
    return UnixToWindows(QUORVEL_MUSIC_FIXTURES) + "\\" + name;
  }
  static std::string Capture() { return CapturePath(QUORVEL_BINARY_DIR "/wine-env/audio/default.wav"); }

  // Runs the saver for `seconds` with the given settings, ends it with a key, listens on.
  // Returns the capture and, through `ended`, when the run was ended.
  CaptureWatch RunWithMusic(const std::string& mode, const std::string& file, double seconds,
                            double& ended) {
    folder_.WriteSettings(mode, " 0", file);
    CaptureWatch capture(Capture());
    StartRun("/s");
    capture.Run(seconds);
    ended = capture.Now();
    EndRunWithKeyAndWait();
    capture.Run(1.0);
    return capture;
  }
};

TEST_F(SaverRunMusicE2E, FileMusicPlaysDuringTheRunAndStopsWithIt) {
  struct Case {
    const char* name;
    std::string file;  // as stored in the settings
  } cases[] = {
      {"MP3 in a folder whose name has a blank", Fixture("short tone.mp3")},
      {"MP3 spelt .Mp3", folder_.Put(Fixture("short tone.mp3"), "tone.Mp3")},
      {"WAV", Fixture("short tone.wav")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double ended = 0;
    const CaptureWatch capture = RunWithMusic(" 2", c.file, 3.0, ended);
    SCOPED_TRACE("capture timeline:" + capture.Describe());
    EXPECT_TRUE(capture.AnyLoud(0, ended)) << "music while the swarm runs";
    EXPECT_TRUE(capture.AnyLoud(ended - 1.2, ended)) << "music still at the end of the run";
    EXPECT_EQ(capture.GrowthAfter(ended + 0.5), 0u) << "silence once the run has ended";
  }
}

TEST_F(SaverRunMusicE2E, NoSoundFromOtherFileKindsOrWithoutACdDrive) {
  struct Case {
    const char* name;
    std::string mode, file;
  } cases[] = {
      {"a .wma file", " 2", folder_.Put(Fixture("short tone.mp3"), "tone.wma")},
      {"music CD without a drive", " 1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double ended = 0;
    const CaptureWatch capture = RunWithMusic(c.mode, c.file, 1.5, ended);
    EXPECT_FALSE(capture.AnyLoud(0, capture.Now())) << capture.Describe();
  }
}

// At log-off the system closes the run form itself: the music stops then too.
TEST_F(SaverRunMusicE2E, TheMusicStopsWhenTheSystemEndsTheSession) {
  folder_.WriteSettings(" 2", " 0", Fixture("short tone.mp3"));
  CaptureWatch capture(Capture());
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
