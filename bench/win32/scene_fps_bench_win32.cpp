// Frames per second of the real WGL scene (InitScene, RenderFrame: timer, step, draw,
// swap) in a top-level window, beside a reference loop that draws the same 1005
// display-list spheres with no simulation in the same context and swaps likewise.
//
//   scene_fps_bench_win32 [SECONDS_PER_MEASUREMENT]
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/reference_spheres.h"
#include "renderer/gl_api.h"
#include "renderer/win32/scene_win32.h"

namespace {

constexpr double kTargetShare = 0.97;

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

double FramesPerSecond(double seconds, const std::function<void()>& frame) {
  int frames = 0;
  const DWORD start = timeGetTime();
  DWORD elapsed = 0;
  do {
    frame();
    glFinish();
    PumpMessages();
    ++frames;
    elapsed = timeGetTime() - start;
  } while (elapsed < seconds * 1000);
  return frames * 1000.0 / elapsed;
}

void Measure(int width, int height, double seconds) {
  WNDCLASSA wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QuorvelSceneBench";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "scene bench",
                              WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                              wc.hInstance, nullptr);
  if (hwnd == nullptr) {
    std::printf("%dx%d: no window\n", width, height);
    return;
  }
  PumpMessages();
  quorvel::LoadDefaultSettings();
  quorvel::InitScene(hwnd);
  if (quorvel::SceneRenderingContext() == nullptr) {
    std::printf("%dx%d: no rendering context\n", width, height);
  } else {
    // Let the swarm fly in first, so both loops draw it where a viewer sees it.
    FramesPerSecond(4, [] { quorvel::RenderFrame(); });
    const auto poses = quorvel::bench::SnapshotSwarm();
    HDC dc = quorvel::SceneDeviceContext();
    double real = 0, reference = 0;
    for (int round = 0; round < 2; ++round) {
      reference += FramesPerSecond(seconds / 2, [&] {
        quorvel::bench::DrawReferenceFrame(poses);
        glFlush();
        wglSwapLayerBuffers(dc, WGL_SWAP_MAIN_PLANE);
      });
      real += FramesPerSecond(seconds / 2, [] { quorvel::RenderFrame(); });
    }
    real /= 2;
    reference /= 2;
    std::printf("%4dx%-4d  real scene %6.2f fps   reference %6.2f fps   real/reference %5.1f %%"
                "   (target >= %.0f %%)\n",
                width, height, real, reference, 100 * real / reference, 100 * kTargetShare);
  }
  quorvel::ShutdownScene(hwnd);
  DestroyWindow(hwnd);
  PumpMessages();
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 6.0;
  std::printf("scene frames per second, WGL (%s), %g s per loop and size\n",
              sizeof(void*) == 8 ? "x86_64" : "i686", seconds);
  std::fflush(stdout);
  Measure(1024, 768, seconds);
  std::fflush(stdout);
  Measure(1920, 1080, seconds);
  return 0;
}
