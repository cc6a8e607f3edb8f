// Frames per second of the real WGL scene (InitScene, RenderFrame: timer, step, draw,
// swap) in a top-level window, beside a reference loop that draws the same 1005
// display-list spheres with no simulation in the same context and swaps likewise.
//
//   scene_fps_bench_win32 [FRAMES_PER_LOOP]
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/frame_race.h"
#include "renderer/gl_api.h"
#include "renderer/win32/wgl_scene.h"

namespace {

constexpr double kTargetShare = 0.97;

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void Measure(int width, int height, int frames) {
  WNDCLASSA wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QuorvelSceneBench";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "scene bench", WS_POPUP | WS_VISIBLE, 0, 0,
                              width, height, nullptr, nullptr, wc.hInstance, nullptr);
  if (hwnd == nullptr) {
    std::printf("%dx%d: no window\n", width, height);
    return;
  }
  PumpMessages();
  quorvel::WglScene scene;
  quorvel::LoadDefaultSettings(scene.State().Settings);
  scene.InitScene(hwnd);
  if (scene.SceneRenderingContext() == nullptr) {
    std::printf("%dx%d: no rendering context\n", width, height);
  } else {
    // Let the swarm fly in first, so both loops draw it where a viewer sees it.
    const double warmUpEnd = quorvel::bench::NowSeconds() + 4;
    while (quorvel::bench::NowSeconds() < warmUpEnd) {
      scene.RenderFrame();
      PumpMessages();
    }
    HDC dc = scene.SceneDeviceContext();
    const auto rates = quorvel::bench::RaceAgainstReference(
        scene.State(), scene.Members(), frames,
        [&scene] {
          scene.RenderFrame();
          PumpMessages();
        },
        [dc] {
          glFlush();
          wglSwapLayerBuffers(dc, WGL_SWAP_MAIN_PLANE);
          PumpMessages();
        });
    const double real = rates.real, reference = rates.reference;
    std::printf(
        "%4dx%-4d  real scene %6.2f fps   reference %6.2f fps   real/reference %5.1f %%"
        "   (target >= %.0f %%)\n",
        width, height, real, reference, 100 * real / reference, 100 * kTargetShare);
  }
  scene.ShutdownScene();
  DestroyWindow(hwnd);
  PumpMessages();
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
  std::printf("scene frames per second, WGL (%s), %d frames each, taking turns frame by frame\n",
              sizeof(void*) == 8 ? "x86_64" : "i686", frames);
  std::fflush(stdout);
  Measure(1024, 768, frames);
  std::fflush(stdout);
  Measure(1920, 1080, frames);
  return 0;
}
