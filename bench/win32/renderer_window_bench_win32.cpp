// Figures of the renderer program under Wine, each beside its reference or target:
//
//  start latency   process start → first frame on the screen, Quorvel.dll beside the
//                  floor program (window + GL context + one cleared frame); target 1.3×
//  close latency   key press → process exit of Quorvel.dll; target under 100 ms
//  frame rate      the real window and message loop (RunSaverWindow, as in Quorvel.dll)
//                  beside the reference loop of the scene benchmark, which draws the
//                  same spheres with no simulation; target 97 % or more
//
// Frames are seen from outside by screen captures, so a start latency is the time until
// the first capture that shows the frame (captures take a few milliseconds each). The
// frame rate of the real loop is counted at its buffer swaps.
//
//   renderer_window_bench_win32 [RUNS] [SECONDS_PER_RATE]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_race.h"
#include "renderer/gl_api.h"
#include "renderer/win32/saver_window.h"
#include "renderer/win32/scene_win32.h"
#include "support/image.h"
#include "support/win32/process.h"
#include "support/win32/screen.h"

namespace {

using namespace std::chrono_literals;
using quorvel::bench::NowSeconds;
namespace test = quorvel::test;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// ---- start latency ----------------------------------------------------------------

bool ShowsSwarm(const test::Image& screen) { return test::TakeCensus(screen).coloured > 0; }

bool ShowsGrey(const test::Image& screen) {
  const test::Rgb centre = screen.At(screen.width / 2, screen.height / 2);
  return std::abs(centre.r - 128) < 12 && std::abs(centre.g - 128) < 12 &&
         std::abs(centre.b - 128) < 12;
}

struct StartTimes {
  double windowUp = -1;    // ms until a window with the program's title exists
  double firstFrame = -1;  // ms until the first capture that shows the program's frame
};

// Times from CreateProcess; the program is then ended by a key press.
StartTimes MeasureStart(const std::string& program, const char* title,
                        bool (*shows)(const test::Image&)) {
  StartTimes times;
  test::ChildProcess process;
  const double start = NowSeconds();
  if (!process.Start(program)) return times;
  while (NowSeconds() - start < 20) {
    if (times.windowUp < 0 && test::FindTitled(title))
      times.windowUp = (NowSeconds() - start) * 1000;
    if (times.windowUp >= 0 && shows(test::CaptureScreen())) {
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
  std::vector<double> realWindow, realFrame, floorWindow, floorFrame;
  for (int i = 0; i < runs; ++i) {
    const StartTimes floor =
        MeasureStart(folder + "first_frame_floor_win32.exe", "first frame floor", ShowsGrey);
    const StartTimes real = MeasureStart(folder + "Quorvel.dll", "QuorvelVC", ShowsSwarm);
    floorWindow.push_back(floor.windowUp);
    floorFrame.push_back(floor.firstFrame);
    realWindow.push_back(real.windowUp);
    realFrame.push_back(real.firstFrame);
  }
  const double r = Median(realFrame), f = Median(floorFrame);
  std::printf("start latency (median of %d)   first frame: Quorvel.dll %7.1f ms   floor %7.1f ms"
              "   ratio %.2f   (target <= 1.30)\n"
              "                                window up:   Quorvel.dll %7.1f ms   floor %7.1f ms\n",
              runs, r, f, r / f, Median(realWindow), Median(floorWindow));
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
  std::printf("close latency (median of %zu)  key press to process exit %6.1f ms   worst %6.1f ms"
              "   (target < 100 ms)\n",
              latencies.size(), Median(latencies),
              latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end()));
}

// ---- frame rate -------------------------------------------------------------------

// Counts the buffer swaps of this program by taking its import of wglSwapLayerBuffers.
using SwapLayerBuffersFn = BOOL(WINAPI*)(HDC, UINT);
SwapLayerBuffersFn RealSwapLayerBuffers = nullptr;
std::atomic<long> Swaps{0};

BOOL WINAPI CountingSwapLayerBuffers(HDC dc, UINT planes) {
  ++Swaps;
  return RealSwapLayerBuffers(dc, planes);
}

bool RedirectImport(const char* library, const char* function, void* replacement,
                    void** original) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       entry->Name; ++entry) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      DWORD protection = 0;
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
      *original = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
      return true;
    }
  }
  return false;
}

// Frames per second of the real window and loop: RunSaverWindow here, ended by a key.
double RealProgramFramesPerSecond(double seconds) {
  double rate = 0;
  std::thread user([&] {
    if (!test::WaitForTitled("QuorvelVC", 20s)) return;
    std::this_thread::sleep_for(4s);  // the swarm flies in first
    const long firstSwap = Swaps;
    const double start = NowSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    rate = (Swaps - firstSwap) / (NowSeconds() - start);
    PostMessageA(FindWindowA(quorvel::SaverClassName, quorvel::SaverTitle), WM_KEYDOWN, 'Q', 0);
  });
  quorvel::RunSaverWindow();
  user.join();
  return rate;
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The reference loop of the scene benchmark in a full-screen window of the same size.
quorvel::bench::FrameRates ReferenceFramesPerSecond(int frames) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "QuorvelReferenceLoop";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "reference loop",
                                WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  quorvel::bench::FrameRates rates;
  PumpMessages();
  quorvel::LoadDefaultSettings();
  quorvel::InitScene(window);
  if (quorvel::SceneRenderingContext()) {
    const double warmUpEnd = NowSeconds() + 4;
    while (NowSeconds() < warmUpEnd) {
      quorvel::RenderFrame();
      PumpMessages();
    }
    HDC dc = quorvel::SceneDeviceContext();
    rates = quorvel::bench::RaceAgainstReference(
        frames,
        [] {
          quorvel::RenderFrame();
          PumpMessages();
        },
        [dc] {
          glFlush();
          wglSwapLayerBuffers(dc, WGL_SWAP_MAIN_PLANE);
          PumpMessages();
        });
  }
  quorvel::ShutdownScene(window);
  DestroyWindow(window);
  UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
  PumpMessages();
  return rates;
}

void MeasureFrameRate(double seconds) {
  void* original = nullptr;
  if (!RedirectImport("opengl32.dll", "wglSwapLayerBuffers",
                      reinterpret_cast<void*>(CountingSwapLayerBuffers), &original)) {
    std::printf("frame rate: the import of wglSwapLayerBuffers was not found\n");
    return;
  }
  RealSwapLayerBuffers = reinterpret_cast<SwapLayerBuffersFn>(original);
  quorvel::SaverInstance = GetModuleHandleA(nullptr);

  // Taking turns, twice, so a change in machine load hits both alike.
  double program = 0, scene = 0, reference = 0;
  for (int round = 0; round < 2; ++round) {
    program += RealProgramFramesPerSecond(seconds) / 2;
    const quorvel::bench::FrameRates rates = ReferenceFramesPerSecond(60);
    scene += rates.real / 2;
    reference += rates.reference / 2;
  }
  std::printf("frame rate %dx%d   real program %6.2f fps   reference loop %6.2f fps   "
              "program/reference %5.1f %%   (target >= 97 %%; bare scene loop %6.2f fps)\n",
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), program, reference,
              100 * program / reference, scene);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 8;
  std::printf("renderer program under Wine (%s), screen %dx%d\n",
              sizeof(void*) == 8 ? "x86_64" : "i686", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN));
  std::fflush(stdout);
  MeasureStartLatency(runs);
  std::fflush(stdout);
  MeasureCloseLatency(runs);
  std::fflush(stdout);
  MeasureFrameRate(seconds);
  return 0;
}
