// The renderer window's loop paced to a rate of our own, inside this test program: frames
// are seen at this program's own calls of glClear (a frame's start) and wglSwapLayerBuffers
// (its end), whose imports are redirected. The machine may be slower than the rate (the
// software renderer, other work beside the tests), so how many frames a run should hold is
// judged against what the frames themselves cost.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>  // std::this_thread::sleep_for; threads themselves are TestThreads
#include <vector>

#include "renderer/gl_api.h"
#include "renderer/win32/saver_window.h"
#include "support/win32/import_redirect.h"
#include "support/win32/thread.h"
#include "support/win32/waiting.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using test::WaitUntil;

double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Every frame of the loop: when its drawing started and when it was shown.
struct FrameTimes {
  double start = 0, shown = 0;
};
constexpr size_t kMostFrames = 4096;
FrameTimes Frames[kMostFrames];
std::atomic<size_t> FramesShown{0};
double PendingStart = 0;

using ClearFn = void(APIENTRY*)(GLbitfield);
using SwapLayerBuffersFn = BOOL(WINAPI*)(HDC, UINT);
ClearFn RealClear = nullptr;
SwapLayerBuffersFn RealSwapLayerBuffers = nullptr;

void APIENTRY RecordFrameStart(GLbitfield mask) {
  PendingStart = NowSeconds();
  RealClear(mask);
}

BOOL WINAPI RecordFrameShown(HDC dc, UINT planes) {
  const BOOL shown = RealSwapLayerBuffers(dc, planes);
  const size_t n = FramesShown;
  if (n < kMostFrames) {
    Frames[n] = {PendingStart, NowSeconds()};
    FramesShown = n + 1;
  }
  return shown;
}

bool WatchFrames() {
  static const bool redirected = [] {
    RealClear = reinterpret_cast<ClearFn>(
        test::RedirectImport("opengl32.dll", "glClear", reinterpret_cast<void*>(RecordFrameStart)));
    RealSwapLayerBuffers = reinterpret_cast<SwapLayerBuffersFn>(test::RedirectImport(
        "opengl32.dll", "wglSwapLayerBuffers", reinterpret_cast<void*>(RecordFrameShown)));
    return RealClear && RealSwapLayerBuffers;
  }();
  FramesShown = 0;
  return redirected;
}

class FramePacingTest : public testing::Test {
 protected:
  void SetUp() override {
    program.SaverInstance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(WatchFrames()) << "this program's imports of glClear and wglSwapLayerBuffers";
  }

  // Runs the saver on this thread while `user` acts on it from another once its window is
  // up; the loop is ended should the window not close within 10 s of the user's acts.
  int RunSaverWith(const std::function<void(HWND)>& user) {
    test::TestThread userThread([&] {
      HWND window = nullptr;
      if (WaitUntil(
              [&] { return (window = FindWindowA(kRendererClassName, kRendererWindowTitle)) != nullptr; },
              15s))
        user(window);
      if (window && !WaitUntil([&] { return !IsWindow(window); }, 10s)) PostMessageA(window, WM_QUIT, 7, 0);
    });
    const int exitCode = RunSaverWindow(program);
    userThread.Join();
    return exitCode;
  }

  SaverProgram program;
};

// The display's rate as Windows reports it, 60 for its "default" values 0 and 1.
int DisplayRate() {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
  return mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 60;
}

// Over two seconds, the frames of the rate or, where the machine cannot draw that many,
// as many as it can: a frame that ran late is followed by the next one at once.
TEST_F(FramePacingTest, DrawsTheFramesOfThePacedRateAndNoMore) {
  struct Case {
    const char* name;
    int32_t asked;  // 0: the display's rate
    int rate;
  };
  // 6 a second lies well below what the software renderer draws here, even on a loaded
  // machine; the display's rate (60 under Wine) lies above it.
  const Case cases[] = {{"a rate of our own", 6, 6}, {"the display's rate", 0, DisplayRate()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.frameRate = c.asked ? FrameRateSource([&c] { return c.asked; }) : DisplayFrameRate;
    size_t first = 0, last = 0;
    double from = 0, to = 0;
    const int exitCode = RunSaverWith([&](HWND window) {
      std::this_thread::sleep_for(1s);  // past the set-up
      first = FramesShown;
      from = NowSeconds();
      std::this_thread::sleep_for(2s);
      last = FramesShown;
      to = NowSeconds();
      PostMessageA(window, WM_KEYDOWN, 'Q', 0);
    });
    EXPECT_EQ(exitCode, SaverClosed);

    const double seconds = to - from;
    const size_t frames = last - first;
    ASSERT_GT(frames, 0u) << "no frame was drawn";
    double busy = 0;
    for (size_t i = first; i < last; ++i) busy += Frames[i].shown - Frames[i].start;
    const double cost = busy / frames;
    const double reachable = seconds / std::max(1.0 / c.rate, cost);
    SCOPED_TRACE(testing::Message() << frames << " frames in " << seconds << " s at " << c.rate
                                    << " a second; a frame took " << cost * 1000 << " ms");
    EXPECT_LE(frames, c.rate * seconds + 2) << "more frames than the rate";
    EXPECT_GE(frames, 0.8 * reachable - 1) << "fewer frames than the rate and the machine allow";
  }
}

// At one frame a second, a key pressed between two frames is handled long before the next
// frame falls due: the wait ends when the message arrives.
TEST_F(FramePacingTest, AMessageEndsTheWaitForTheNextFrame) {
  program.frameRate = [] { return 1; };
  size_t framesAtKey = 0, framesAtClose = 0;
  double lastFrameStart = 0, closed = 0;
  bool sawClose = false;
  const int exitCode = RunSaverWith([&](HWND window) {
    // The second frame is the first one the loop waited for.
    if (!WaitUntil([] { return FramesShown >= 2; }, 10s)) return;
    std::this_thread::sleep_for(150ms);
    framesAtKey = FramesShown;
    lastFrameStart = Frames[framesAtKey - 1].start;
    PostMessageA(window, WM_KEYDOWN, 'Q', 0);
    sawClose = WaitUntil([&] { return !IsWindow(window); }, 5s);
    closed = NowSeconds();
    framesAtClose = FramesShown;
  });
  EXPECT_EQ(exitCode, SaverClosed);
  ASSERT_TRUE(sawClose) << "the key did not close the window";
  EXPECT_EQ(framesAtClose, framesAtKey) << "a frame was drawn before the key was handled";
  EXPECT_LT(closed - lastFrameStart, 1.0)
      << "closed " << (closed - lastFrameStart) * 1000 << " ms after the last frame started, "
      << "when the next one was due";
}

}  // namespace
}  // namespace quorvel
