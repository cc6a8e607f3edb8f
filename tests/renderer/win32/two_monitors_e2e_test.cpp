// The saver on a display of two monitors side by side, as the test environment
// "two-monitors" makes it: the primary 1024 x 768 and a second 800 x 600 to its right.
// The real Quorvel.dll, and the real Quorvel.scr with music, driven by real input on the
// second monitor and watched from outside through Win32.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/image.h"
#include "support/win32/capture_watch.h"
#include "support/win32/input.h"
#include "support/win32/install_folder.h"
#include "support/win32/music_fixtures.h"
#include "support/win32/pictures.h"
#include "support/win32/process.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 400ms;  // a frame of the software renderer, and some

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT area, LPARAM data) {
  reinterpret_cast<std::vector<RECT>*>(data)->push_back(*area);
  return TRUE;
}

std::vector<RECT> Monitors() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// The monitor that is not the primary one (the primary lies at (0, 0)).
RECT SecondMonitor() {
  for (const RECT& m : Monitors())
    if (m.left != 0 || m.top != 0) return m;
  return {};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process;
}

// The renderer's window over a monitor's middle, whatever window that is.
HWND WindowOverTheMiddleOf(const RECT& monitor) {
  return GetAncestor(
      WindowFromPoint({(monitor.left + monitor.right) / 2, (monitor.top + monitor.bottom) / 2}), GA_ROOT);
}

// Waits until the renderer of `process` is in front with both monitors covered.
HWND WaitForTheRendererOnBothMonitors(DWORD process) {
  HWND swarm = nullptr;
  const RECT second = SecondMonitor();
  const bool ready = WaitUntil(
      [&] {
        const std::vector<HWND> windows = RendererWindows(process);
        swarm = windows.empty() ? nullptr : windows.front();
        return swarm && GetForegroundWindow() == swarm && ProcessOf(WindowOverTheMiddleOf(second)) == process;
      },
      20s);
  if (!ready) return nullptr;
  std::this_thread::sleep_for(kSettle);
  WaitUntilHandled(swarm);
  return swarm;
}

class TwoMonitors : public testing::Test {
 protected:
  void SetUp() override {
    const std::vector<RECT> monitors = Monitors();
    ASSERT_EQ(monitors.size(), 2u) << "the test display does not give Wine two monitors";
    second_ = SecondMonitor();
    ASSERT_EQ(second_.left, GetSystemMetrics(SM_CXSCREEN))
        << "the second monitor is not right of the primary";
  }

  // A real move of the mouse to (x, y), handled by the renderer before the next step.
  void MoveTo(int x, int y, HWND swarm) {
    MoveMouseTo(x, y);
    POINT at{};
    ASSERT_TRUE(WaitUntil([&] { return GetCursorPos(&at) && at.x == x && at.y == y; }, 2s))
        << "the cursor went to (" << at.x << ", " << at.y << ") instead of (" << x << ", " << y << ")";
    WaitUntilHandledHoldingCursor(swarm, POINT{x, y});
    std::this_thread::sleep_for(kSettle);
  }

  POINT SecondMiddle() const {
    return {(second_.left + second_.right) / 2, (second_.top + second_.bottom) / 2};
  }

  RECT second_{};
};

TEST_F(TwoMonitors, TheSwarmKeepsThePrimaryMonitorAndTheOtherOneIsBlack) {
  SetCursorPos(300, 300);
  ChildProcess renderer;
  ASSERT_TRUE(renderer.Start(ProductFolder() + "Quorvel.dll"));
  const HWND swarm = WaitForTheRendererOnBothMonitors(renderer.Id());
  ASSERT_NE(swarm, nullptr) << "the renderer never covered both monitors";

  RECT swarmRect{};
  GetWindowRect(swarm, &swarmRect);
  EXPECT_TRUE(SameRect(swarmRect, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}))
      << "the swarm window left the primary monitor";
  EXPECT_EQ(RendererWindows().size(), 1u) << "one window titled QuorvelVC";

  const std::vector<HWND> windows = VisibleWindowsOf(renderer.Id());
  ASSERT_EQ(windows.size(), 2u) << "the swarm window and one cover";
  const HWND cover = windows[0] == swarm ? windows[1] : windows[0];
  RECT coverRect{};
  GetWindowRect(cover, &coverRect);
  EXPECT_TRUE(SameRect(coverRect, second_)) << "the cover is not the second monitor";
  EXPECT_TRUE(GetWindowLongA(cover, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(WindowOverTheMiddleOf({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}),
            swarm);

  // Black on the second monitor, the swarm on the first, each read through its window.
  const Image coverPicture = CaptureClient(cover);
  const SceneCensus coverCensus = TakeCensus(coverPicture);
  EXPECT_EQ(coverCensus.black, coverPicture.width * coverPicture.height) << "the cover is not all black";
  EXPECT_EQ(coverPicture.width, second_.right - second_.left);
  const Image swarmPicture = LookUntilTheSwarmIsAhead([swarm] { return CaptureClient(swarm); });
  const SceneCensus swarmCensus = TakeCensus(swarmPicture);
  const int total = GetSystemMetrics(SM_CXSCREEN) * GetSystemMetrics(SM_CYSCREEN);
  SaveArtifact(swarmPicture, "two_monitors_primary.png");
  SaveArtifact(coverPicture, "two_monitors_second.png");
  EXPECT_GT(swarmCensus.black, total / 2);
  EXPECT_GT(swarmCensus.coloured, total / 400) << "no spheres on the primary monitor";
  EXPECT_GE(swarmCensus.hueBuckets, 3);

  MoveTo(SecondMiddle().x, SecondMiddle().y, swarm);  // a jump: the renderer closes
  EXPECT_TRUE(WaitUntil([&] { return VisibleWindowsOf(renderer.Id()).empty(); }, 10s))
      << "a window of the renderer stayed";
  EXPECT_EQ(renderer.WaitForExit(10s), 0);
}

TEST_F(TwoMonitors, ASlowDriftAcrossTheEdgeKeepsTheSwarmAndAJumpOnTheSecondMonitorEndsIt) {
  const int edge = static_cast<int>(second_.left);
  SetCursorPos(edge - 6, 300);
  ChildProcess renderer;
  ASSERT_TRUE(renderer.Start(ProductFolder() + "Quorvel.dll"));
  const HWND swarm = WaitForTheRendererOnBothMonitors(renderer.Id());
  ASSERT_NE(swarm, nullptr) << "the renderer never covered both monitors";

  // Two pixels at a time: over the edge, back onto the primary, and over again.
  int x = edge - 6;
  for (const int target : {edge + 6, edge - 4, edge + 4}) {
    const int step = target > x ? 2 : -2;
    while (x != target) {
      x += step;
      MoveTo(x, 300, swarm);
      ASSERT_TRUE(renderer.Running()) << "the drift closed the renderer at x = " << x;
    }
  }
  CURSORINFO cursor{};
  cursor.cbSize = sizeof cursor;
  ASSERT_TRUE(GetCursorInfo(&cursor));
  EXPECT_EQ(cursor.hCursor, nullptr) << "a cursor shows over the second monitor";
  EXPECT_NE(WindowOf(renderer), nullptr);

  MoveTo(x + 5, 300, swarm);
  EXPECT_EQ(renderer.WaitForExit(10s), 0) << "a jump of 5 pixels on the second monitor did not end it";
}

// A real saver run with music: input with the pointer on the second monitor ends it, and
// the music stops with it.
TEST_F(TwoMonitors, InputOnTheSecondMonitorEndsTheRunWithTheMusicStopped) {
  struct Case {
    const char* name;
    void (*input)(POINT at);
  };
  const Case cases[] = {
      {"key",
       [](POINT) {
         PressKey(VK_SPACE);
         ReleaseKey(VK_SPACE);
       }},
      {"left button",
       [](POINT) {
         MouseButton(MOUSEEVENTF_LEFTDOWN);
         MouseButton(MOUSEEVENTF_LEFTUP);
       }},
      {"right button",
       [](POINT) {
         MouseButton(MOUSEEVENTF_RIGHTDOWN);
         MouseButton(MOUSEEVENTF_RIGHTUP);
       }},
      {"middle button",
       [](POINT) {
         MouseButton(MOUSEEVENTF_MIDDLEDOWN);
         MouseButton(MOUSEEVENTF_MIDDLEUP);
       }},
      {"jump of 5 pixels", [](POINT at) { MoveMouseTo(at.x + 3, at.y + 2); }},
  };
  InstallFolder folder;
  folder.WriteSettings(" 2", " 0", MusicFixture("short tone.mp3"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const POINT at = SecondMiddle();
    SetCursorPos(at.x, at.y);
    CaptureWatch capture(CapturePath(QUORVEL_BINARY_DIR "/wine-env-two-monitors/audio/default.wav"));
    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(folder.Scr(), "/s", folder.Path()));
    ASSERT_TRUE(WaitForTitled("QuorvelVC", 20s)) << "the renderer's window never appeared";
    const HWND swarm = WaitForTheRendererOnBothMonitors(ProcessOf(FindTitled("QuorvelVC")));
    ASSERT_NE(swarm, nullptr) << "the renderer never covered both monitors";
    // The first MP3 in a fresh 32-bit prefix can take seconds to start (the media
    // framework builds its registry first); the input must come while the music plays.
    const auto heard = [&] { return capture.AnyLoud(0, capture.Now()); };
    for (int waited = 0; waited < 30 && !heard(); ++waited) capture.Run(0.5);
    ASSERT_TRUE(heard()) << "no music during the run:" << capture.Describe();
    ASSERT_TRUE(launcher.Running()) << "the run ended by itself";
    ASSERT_EQ(ProcessOf(WindowOverTheMiddleOf(second_)), ProcessOf(swarm))
        << "the pointer is not over a cover";

    c.input(at);
    EXPECT_TRUE(WaitUntilNoTitled("QuorvelVC", 10s)) << "the renderer did not close";
    const double ended = capture.Now();
    EXPECT_EQ(launcher.WaitForExit(10s), 0) << "the run did not end with the renderer";
    capture.Run(1.0);
    SCOPED_TRACE("capture timeline:" + capture.Describe());
    EXPECT_EQ(capture.GrowthAfter(ended + 0.5), 0u) << "the music went on after the run";
    // A renderer that did not close would stay in front of the next case.
    if (FindTitled("QuorvelVC")) TerminateRenderer();
  }
}

}  // namespace
}  // namespace quorvel::test
