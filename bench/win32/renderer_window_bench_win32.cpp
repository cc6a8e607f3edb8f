// Figures of the renderer program under Wine, each beside its reference or target:
//
//  start latency   process start → first frame presented, the renderer beside the floor
//                  (window + GL context + one cleared frame); target 1.3×
//  close latency   key press → process exit of Quorvel.dll; target under 100 ms
//  frame rate      the real window and message loop (RunSaverWindow, as in Quorvel.dll)
//                  beside the reference loop of the scene benchmark, which draws the
//                  same spheres with no simulation, taking turns frame by frame inside
//                  the program's loop; target 97 % or more
//
// Frames are counted and timed at this program's own buffer swaps (its import of
// wglSwapLayerBuffers is redirected); figures seen from outside come from screen captures.
//
//   renderer_window_bench_win32 [RUNS] [FRAMES]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_race.h"  // NowSeconds
#include "bench/win32/floor_window.h"
#include "renderer/gl_api.h"
#include "renderer/random.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"
#include "renderer/swarm_member.h"
#include "renderer/win32/saver_window.h"
#include "renderer/win32/wgl_scene.h"
#include "support/image.h"
#include "support/win32/import_redirect.h"
#include "support/win32/input.h"
#include "support/win32/pictures.h"
#include "support/win32/process.h"
#include "support/win32/thread.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace {

using namespace std::chrono_literals;
using quorvel::bench::NowSeconds;
namespace test = quorvel::test;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// ---- buffer swaps of this program -------------------------------------------------

// Counts the buffer swaps of this program by taking its import of wglSwapLayerBuffers.
using SwapLayerBuffersFn = BOOL(WINAPI*)(HDC, UINT);
SwapLayerBuffersFn RealSwapLayerBuffers = nullptr;

// Takes this program's import of wglSwapLayerBuffers for `replacement`.
bool RedirectSwaps(void* replacement) {
  RealSwapLayerBuffers = reinterpret_cast<SwapLayerBuffersFn>(
      test::RedirectImport("opengl32.dll", "wglSwapLayerBuffers", replacement));
  return RealSwapLayerBuffers != nullptr;
}

// ---- start latency ----------------------------------------------------------------
//
// Measured twice. From inside: this program started again in a mode that runs either the
// renderer's window and loop (RunSaverWindow, the whole of Quorvel.dll's entry point) or
// the floor, and reports the time from its own process creation to its first buffer
// swap. From outside: the real Quorvel.dll and the floor program, watched on the screen;
// the swarm shows only after it has flown in from behind the viewer, so that figure is
// later than the first frame.

double SinceProcessCreation() {
  using PreciseTimeFn = void(WINAPI*)(FILETIME*);
  static const auto precise = reinterpret_cast<PreciseTimeFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
  FILETIME created{}, exited{}, kernel{}, user{}, now{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  if (precise) precise(&now);
  else GetSystemTimeAsFileTime(&now);
  auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return (ticks(now) - ticks(created)) / 10000.0;  // 100 ns ticks to milliseconds
}

// The renderer as Quorvel.dll runs it, inside this program.
quorvel::SaverProgram Renderer;

std::atomic<double> FirstSwapMilliseconds{-1};

BOOL WINAPI TimeFirstSwap(HDC dc, UINT planes) {
  const BOOL shown = RealSwapLayerBuffers(dc, planes);
  if (FirstSwapMilliseconds < 0) {
    FirstSwapMilliseconds = SinceProcessCreation();
    PostMessageA(Renderer.SaverWindow, WM_KEYDOWN, 'Q', 0);  // seen: close again
  }
  return shown;
}

// The two modes of the start measurement; the exit code is the time in 0.1 ms.
int FirstFrameOfProgram() {
  if (!RedirectSwaps(reinterpret_cast<void*>(TimeFirstSwap))) return -1;
  Renderer.SaverInstance = GetModuleHandleA(nullptr);
  quorvel::RunSaverWindow(Renderer);
  return FirstSwapMilliseconds < 0 ? -1 : static_cast<int>(FirstSwapMilliseconds * 10);
}

int FirstFrameOfFloor() {
  double shown;
  {
    quorvel::bench::FloorWindow floor(DefWindowProcA);
    shown = SinceProcessCreation();
  }
  return static_cast<int>(shown * 10);
}

double FirstFrameInChild(const char* mode) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  test::ChildProcess child;
  if (!child.Start(self, mode)) return -1;
  const long code = child.WaitForExit(30s);
  std::this_thread::sleep_for(300ms);
  return code < 0 ? -1 : code / 10.0;
}

bool ShowsSwarm(const test::Image& screen) { return test::TakeCensus(screen).coloured > 0; }

struct StartTimes {
  double windowUp = -1;    // ms until a window with the program's title exists
  double firstFrame = -1;  // ms until the first capture that shows the program's frame
};

// Times from CreateProcess (the first frame only when `shows` is given); the program is
// then ended by a key press.
StartTimes MeasureStart(const std::string& program, const char* title, bool (*shows)(const test::Image&)) {
  StartTimes times;
  test::ChildProcess process;
  const double start = NowSeconds();
  if (!process.Start(program)) return times;
  while (NowSeconds() - start < 20) {
    if (times.windowUp < 0 && test::FindTitled(title)) times.windowUp = (NowSeconds() - start) * 1000;
    if (times.windowUp >= 0 && (!shows || shows(test::CaptureScreen()))) {
      times.firstFrame = (NowSeconds() - start) * 1000;
      break;
    }
  }
  std::this_thread::sleep_for(300ms);
  test::PressKey('Q');
  test::ReleaseKey('Q');
  process.WaitForExit(10s);
  std::this_thread::sleep_for(500ms);  // let the screen settle to the desktop again
  return times;
}

void MeasureStartLatency(int runs) {
  const std::string folder = test::ProductFolder();
  std::vector<double> realWindow, realFrame, floorWindow;
  for (int i = 0; i < runs; ++i) {
    const StartTimes floor =
        MeasureStart(folder + "first_frame_floor_win32.exe", quorvel::bench::FloorWindow::kTitle, nullptr);
    const StartTimes real = MeasureStart(folder + "Quorvel.dll", "QuorvelVC", ShowsSwarm);
    floorWindow.push_back(floor.windowUp);
    realWindow.push_back(real.windowUp);
    realFrame.push_back(real.firstFrame);
  }
  std::vector<double> programSwap, floorSwap;
  for (int i = 0; i < runs; ++i) {
    floorSwap.push_back(FirstFrameInChild("--first-frame-of-floor"));
    programSwap.push_back(FirstFrameInChild("--first-frame-of-program"));
  }
  const double p = Median(programSwap), f = Median(floorSwap);
  std::printf(
      "start latency, median of %d runs\n"
      "  process start to first frame presented   renderer %7.1f ms   floor %7.1f ms"
      "   ratio %.2f   (target <= 1.30)\n"
      "  Quorvel.dll from outside: window up      renderer %7.1f ms   floor %7.1f ms\n"
      "  Quorvel.dll from outside: swarm on screen renderer %7.1f ms   (after the fly-in)\n",
      runs, p, f, p / f, Median(realWindow), Median(floorWindow), Median(realFrame));
}

// ---- close latency ----------------------------------------------------------------

void MeasureCloseLatency(int runs) {
  const std::string program = test::ProductFolder() + "Quorvel.dll";
  std::vector<double> latencies;
  for (int i = 0; i < runs; ++i) {
    test::ChildProcess process;
    if (!process.Start(program) || !test::WaitForTitled("QuorvelVC", 20s)) continue;
    std::this_thread::sleep_for(1500ms);  // running, past its first frames
    const double pressed = NowSeconds();
    test::PressKey('Q');
    const long code = process.WaitForExit(10s);
    const double ended = NowSeconds();
    test::ReleaseKey('Q');
    if (code == 0) latencies.push_back((ended - pressed) * 1000);
    std::this_thread::sleep_for(300ms);
  }
  std::printf(
      "close latency (median of %zu)  key press to process exit %6.1f ms   worst %6.1f ms"
      "   (target < 100 ms)\n",
      latencies.size(), Median(latencies),
      latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end()));
}

// ---- frame rate -------------------------------------------------------------------

// The race of the real program against the reference loop, run inside the program's own
// loop: RunSaverWindow draws its frames as Quorvel.dll does, and at each of its buffer
// swaps the reference draws the same spheres. A real frame is timed from the end of the
// previous reference turn to its own swap, so it includes everything the loop does in
// between (looking at the queue, yielding, handling messages). As in the scene
// benchmark's race, a shadow copy of the swarm is advanced untimed by the same frame time
// with the same random draws, and the reference draws its poses twice, once right after a
// real frame and once right before the next.
struct LoopRace {
  std::atomic<bool> requested{false};
  std::atomic<bool> stop{false};
  bool running = false;
  std::vector<quorvel::SwarmMember> leaders, followers;
  std::vector<quorvel::MemberPose> poses;
  uint32_t drawsBefore = 0;
  double turnEnd = 0;
  double realSeconds = 0, referenceSeconds = 0;
  int frames = 0;
};
LoopRace Race;

void DrawReferenceTurn(HDC dc, UINT planes) {
  const double start = NowSeconds();
  quorvel::BeginSceneFrame(Renderer.scene.State());
  for (const quorvel::MemberPose& pose : Race.poses) quorvel::DrawMember(pose);
  glFlush();
  RealSwapLayerBuffers(dc, planes);
  glFinish();
  Race.referenceSeconds += NowSeconds() - start;
}

BOOL WINAPI RacingSwapLayerBuffers(HDC dc, UINT planes) {
  const BOOL shown = RealSwapLayerBuffers(dc, planes);
  if (Race.stop || !Race.requested) return shown;
  glFinish();
  if (!Race.running) {  // start at a frame boundary, with the swarm as it stands
    const quorvel::SwarmMembers& members = Renderer.scene.Members();
    const quorvel::RendererSettings& settings = Renderer.scene.State().Settings;
    Race.leaders.assign(members.Leaders.get(), members.Leaders.get() + settings.leaderCount);
    Race.followers.assign(members.Followers.get(), members.Followers.get() + settings.followerCount);
    Race.poses.resize(Race.leaders.size() + Race.followers.size());
    Race.running = true;
  } else {
    Race.realSeconds += NowSeconds() - Race.turnEnd;
    ++Race.frames;
    quorvel::SceneState& scene = Renderer.scene.State();
    const uint32_t drawsAfter = scene.random.RandomState;
    scene.random.RandomState = Race.drawsBefore;
    size_t k = 0;
    const quorvel::SwarmMember* const leaders = Race.leaders.data();
    for (quorvel::SwarmMember& m : Race.leaders) Race.poses[k++] = m.Advance(scene, leaders);
    for (quorvel::SwarmMember& m : Race.followers) Race.poses[k++] = m.Advance(scene, leaders);
    scene.random.RandomState = drawsAfter;
    DrawReferenceTurn(dc, planes);
    DrawReferenceTurn(dc, planes);
  }
  Race.drawsBefore = Renderer.scene.State().random.RandomState;
  Race.turnEnd = NowSeconds();
  return shown;
}

void MeasureFrameRate(int frames) {
  if (!RedirectSwaps(reinterpret_cast<void*>(RacingSwapLayerBuffers))) {
    std::printf("frame rate: the import of wglSwapLayerBuffers was not found\n");
    return;
  }
  Renderer.SaverInstance = GetModuleHandleA(nullptr);
  // The loop's own cost is raced, not the display's pace: a rate that no frame keeps, so
  // the loop never waits (a machine that draws faster than the display would otherwise
  // measure the waits).
  Renderer.frameRate = [] { return 1000000; };

  test::TestThread user([frames] {
    if (!test::WaitForTitled("QuorvelVC", 20s)) return;
    std::this_thread::sleep_for(4s);  // the swarm flies in first
    Race.requested = true;
    test::WaitUntil([frames] { return Race.frames >= frames; }, 600s);
    Race.stop = true;
    PostMessageA(FindWindowA(quorvel::kRendererClassName, quorvel::kRendererWindowTitle), WM_KEYDOWN, 'Q', 0);
  });
  quorvel::RunSaverWindow(Renderer);
  user.Join();

  const double program = Race.frames / Race.realSeconds;
  const double reference = 2 * Race.frames / Race.referenceSeconds;
  std::printf(
      "frame rate %dx%d, %d frames taking turns   real program %6.2f fps   reference loop "
      "%6.2f fps   program/reference %5.1f %%   (target >= 97 %%)\n",
      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), Race.frames, program, reference,
      100 * program / reference);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--first-frame-of-program") == 0) return FirstFrameOfProgram();
  if (argc > 1 && std::strcmp(argv[1], "--first-frame-of-floor") == 0) return FirstFrameOfFloor();
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 120;
  std::printf("renderer program under Wine (%s), screen %dx%d\n", sizeof(void*) == 8 ? "x86_64" : "i686",
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  std::fflush(stdout);
  MeasureStartLatency(runs);
  std::fflush(stdout);
  MeasureCloseLatency(runs);
  std::fflush(stdout);
  MeasureFrameRate(frames);
  return 0;
}
