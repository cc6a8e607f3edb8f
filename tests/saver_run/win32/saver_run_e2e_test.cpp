// The saver run end to end: the real Quorvel.scr starts the real Quorvel.dll under Wine,
// real key presses end it, and the test watches both from outside through Win32.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/win32/install_folder.h"
#include "support/win32/process.h"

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
    renderer_window_.reset();
    launcher_.Kill();
    WaitUntilNoTitled(kRenderer, 10s);
  }

  void StartRun(const std::string& commandLine) {
    ASSERT_TRUE(launcher_.Start(folder_.Scr(), commandLine, folder_.Path()));
    ASSERT_TRUE(WaitForTitled(kRenderer, 20s)) << "the renderer's window never appeared";
  }

  // A key press ends the renderer; returns how long the launcher outlived its window.
  std::chrono::milliseconds EndRunWithKeyAndWait() {
    SetForegroundWindow(FindTitled(kRenderer));
    PressKey(VK_SPACE);
    ReleaseKey(VK_SPACE);
    EXPECT_TRUE(WaitUntilNoTitled(kRenderer, 10s)) << "the renderer did not close on a key";
    const auto gone = std::chrono::steady_clock::now();
    EXPECT_EQ(launcher_.WaitForExit(10s), 0) << "the launcher did not end after the renderer";
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gone);
  }

  struct WindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
  };
  InstallFolder folder_;
  ChildProcess launcher_;
  std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter> renderer_window_;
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
  renderer_window_.reset(CreateWindowExA(0, "STATIC", kRenderer, WS_POPUP, 0, 0, 10, 10,
                                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
  ASSERT_NE(renderer_window_.get(), nullptr);
  SetForegroundWindow(renderer);
  PressKey(VK_SPACE);
  ReleaseKey(VK_SPACE);
  ASSERT_TRUE(WaitUntil([renderer] { return !IsWindow(renderer); }, 10s));
  // Several watch intervals later the run is still there.
  Sleep(500);
  EXPECT_TRUE(launcher_.Running());
  EXPECT_NE(FindTitled(kRunForm), nullptr);

  renderer_window_.reset();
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

}  // namespace
}  // namespace quorvel::test
