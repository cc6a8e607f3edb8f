// The renderer window paced to a rate below what this machine draws, beside the same
// window unpaced, taking turns inside one run, under Wine at the screen's size; each
// figure beside its reference or target:
//
//  frame rate          paced, against the asked rate; target within 2 %
//  processor use       processor seconds per second, paced and unpaced
//  processor per frame processor time per drawn frame, paced against unpaced; target at
//                      most 1.05 times (the wait between frames must not spin)
//  loop thread alone   the same for the loop's own thread, without Mesa's drawing threads
//  waits per frame     how often the loop waited for each frame it drew: about 1 paced
//                      (more where a message ends a wait early), 0 unpaced
//
// Both turns run the same loop and pacer on the system's clock and message wait. In an
// unpaced turn the clock is read a second ahead at every reading, so every frame is late
// and the loop never waits: the loop as it draws unpaced. Each turn is measured from one
// of this program's own buffer swaps to another (its import of wglSwapLayerBuffers is
// redirected), leaving out the change-over; processor time is the whole process's, since
// Mesa's software renderer draws on threads of its own (this program's watching thread,
// asleep, is included). Turns are taken paced-unpaced, then unpaced-paced, and so on.
//
// The asked rate must lie below what the machine draws unpaced (the last figure of the
// first line), or the figures say nothing about pacing; on a loaded machine ask for less.
//
//   frame_pacing_bench [TURNS] [RATE]
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "bench/frame_race.h"  // NowSeconds
#include "renderer/win32/frame_pacing.h"
#include "renderer/win32/saver_window.h"
#include "support/win32/import_redirect.h"
#include "support/win32/thread.h"
#include "support/win32/waiting.h"

namespace {

using namespace std::chrono_literals;
using quorvel::bench::NowSeconds;
namespace test = quorvel::test;

constexpr auto kSettle = 5s;         // set-up and the swarm's fly-in, whose near spheres cost more
constexpr auto kChangeOver = 500ms;  // the frame in hand when the turn changes is left out
constexpr auto kTurn = 2s;

// The system's clock and wait; in an unpaced turn the clock gains a second at each reading.
class TurnTakingPlatform final : public quorvel::PacerPlatform {
 public:
  std::atomic<bool> unpaced{false};
  std::atomic<long> waits{0};

  int64_t NowMicroseconds() override {
    if (unpaced) ahead_ += 1000000;
    return system_.NowMicroseconds() + ahead_;
  }
  bool WaitForMessage(int64_t microseconds) override {
    ++waits;
    return system_.WaitForMessage(microseconds);
  }

 private:
  quorvel::MessageWaitPacerPlatform system_;
  int64_t ahead_ = 0;
};
std::atomic<TurnTakingPlatform*> Platform{nullptr};  // the loop's, made when the loop starts

double Seconds(const FILETIME& kernel, const FILETIME& user) {
  auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return (ticks(kernel) + ticks(user)) / 1e7;  // 100 ns ticks
}

double ProcessorSeconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Seconds(kernel, user);
}

// The calling thread's alone: the loop's, when read at a buffer swap.
double ThreadProcessorSeconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  return Seconds(kernel, user);
}

// Taken at every buffer swap, so that each turn is measured from one frame to another.
struct SwapMark {
  double seconds = 0, processor = 0, loopProcessor = 0;
  long waits = 0;
};
constexpr long kMostSwaps = 1 << 16;
SwapMark Swaps[kMostSwaps];
std::atomic<long> SwapCount{0};

using SwapLayerBuffersFn = BOOL(WINAPI*)(HDC, UINT);
SwapLayerBuffersFn RealSwapLayerBuffers = nullptr;

BOOL WINAPI MarkSwap(HDC dc, UINT planes) {
  const BOOL shown = RealSwapLayerBuffers(dc, planes);
  const long n = SwapCount;
  if (n < kMostSwaps) {
    Swaps[n] = {NowSeconds(), ProcessorSeconds(), ThreadProcessorSeconds(), Platform.load()->waits};
    SwapCount = n + 1;
  }
  return shown;
}

struct Totals {
  long frames = 0, waits = 0;
  double seconds = 0, processor = 0, loopProcessor = 0;
  double Rate() const { return frames / seconds; }
  double UsePerSecond() const { return processor / seconds; }
  double PerFrameMs() const { return 1000 * processor / frames; }
  double LoopPerFrameMs() const { return 1000 * loopProcessor / frames; }
};

// The frames whose swaps fall inside one turn, each from the swap before it to its own.
void MeasureTurn(Totals& totals) {
  std::this_thread::sleep_for(kChangeOver);
  const long first = SwapCount;
  std::this_thread::sleep_for(kTurn);
  const long last = SwapCount - 1;
  if (last <= first) return;
  totals.frames += last - first;
  totals.seconds += Swaps[last].seconds - Swaps[first].seconds;
  totals.processor += Swaps[last].processor - Swaps[first].processor;
  totals.loopProcessor += Swaps[last].loopProcessor - Swaps[first].loopProcessor;
  totals.waits += Swaps[last].waits - Swaps[first].waits;
}

}  // namespace

int main(int argc, char** argv) {
  const int turns = argc > 1 ? std::atoi(argv[1]) : 8;
  const int32_t rate = argc > 2 ? std::atoi(argv[2]) : 20;
  RealSwapLayerBuffers = reinterpret_cast<SwapLayerBuffersFn>(
      test::RedirectImport("opengl32.dll", "wglSwapLayerBuffers", reinterpret_cast<void*>(MarkSwap)));
  if (!RealSwapLayerBuffers) {
    std::printf("frame pacing: the import of wglSwapLayerBuffers was not found\n");
    return 1;
  }
  quorvel::SaverProgram renderer;
  renderer.SaverInstance = GetModuleHandleA(nullptr);
  renderer.frameRate = [rate] { return rate; };
  renderer.pacerPlatform = [] {
    auto platform = std::make_unique<TurnTakingPlatform>();
    Platform = platform.get();
    return platform;
  };

  Totals paced, unpaced;
  test::TestThread user([&] {
    HWND window = nullptr;
    if (!test::WaitUntil(
            [&] {
              return (window = FindWindowA(quorvel::kRendererClassName, quorvel::kRendererWindowTitle)) !=
                     nullptr;
            },
            20s))
      return;
    std::this_thread::sleep_for(kSettle);
    // Paced first, then unpaced first, and so on: a load that grows or shrinks during the
    // run weighs on both alike.
    for (int i = 0; i < 2 * turns; ++i) {
      const bool unpacedTurn = i % 4 == 1 || i % 4 == 2;
      Platform.load()->unpaced = unpacedTurn;
      MeasureTurn(unpacedTurn ? unpaced : paced);
    }
    PostMessageA(window, WM_KEYDOWN, 'Q', 0);
  });
  quorvel::RunSaverWindow(renderer);
  user.Join();

  std::printf("frame pacing under Wine (%s), screen %dx%d, %d turns of %.0f s each way\n",
              sizeof(void*) == 8 ? "x86_64" : "i686", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), turns, std::chrono::duration<double>(kTurn).count());
  std::printf(
      "  frame rate           paced %6.2f fps   asked %d fps   %+5.1f %%   (target within 2 %%)"
      "   unpaced %6.2f fps\n",
      paced.Rate(), rate, 100 * (paced.Rate() - rate) / rate, unpaced.Rate());
  std::printf("  processor use        paced %5.2f s/s   unpaced %5.2f s/s\n", paced.UsePerSecond(),
              unpaced.UsePerSecond());
  std::printf("  processor per frame  paced %6.2f ms   unpaced %6.2f ms   ratio %.3f   (target <= 1.05)\n",
              paced.PerFrameMs(), unpaced.PerFrameMs(), paced.PerFrameMs() / unpaced.PerFrameMs());
  std::printf("  loop thread alone    paced %6.2f ms   unpaced %6.2f ms   ratio %.3f   per frame\n",
              paced.LoopPerFrameMs(), unpaced.LoopPerFrameMs(),
              paced.LoopPerFrameMs() / unpaced.LoopPerFrameMs());
  std::printf("  waits per frame      paced %5.2f   unpaced %5.2f   (a wait that spun would be many)\n",
              static_cast<double>(paced.waits) / paced.frames,
              static_cast<double>(unpaced.waits) / unpaced.frames);
  return 0;
}
