// Frames per second of the real scene on Mesa's offscreen software renderer, beside a
// reference loop that draws the same 1005 display-list spheres with no simulation.
//
//   scene_fps_bench [SECONDS_PER_MEASUREMENT]
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/reference_spheres.h"
#include "renderer/offscreen/offscreen_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetShare = 0.97;

double FramesPerSecond(double seconds, const std::function<void()>& frame) {
  int frames = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  do {
    frame();
    glFinish();
    ++frames;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < seconds);
  return frames / elapsed;
}

void Measure(int width, int height, double seconds) {
  quorvel::OffscreenScene scene;
  if (!scene.Start(1, width, height)) {
    std::printf("%dx%d: no offscreen context\n", width, height);
    return;
  }
  const float dt = 1.0f / 60;
  // Let the swarm fly in first, so both loops draw it where a viewer sees it.
  for (int i = 0; i < 240; ++i) scene.RenderFrame(dt);
  const auto poses = quorvel::bench::SnapshotSwarm();

  // Alternate the two, twice, so a change in machine load hits both alike.
  double real = 0, reference = 0;
  for (int round = 0; round < 2; ++round) {
    reference += FramesPerSecond(seconds / 2, [&] { quorvel::bench::DrawReferenceFrame(poses); });
    real += FramesPerSecond(seconds / 2, [&] { scene.RenderFrame(dt); });
  }
  real /= 2;
  reference /= 2;
  std::printf("%4dx%-4d  real scene %6.2f fps   reference %6.2f fps   real/reference %5.1f %%"
              "   (target >= %.0f %%)\n",
              width, height, real, reference, 100 * real / reference, 100 * kTargetShare);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 6.0;
  std::printf("scene frames per second, Mesa offscreen (software), %g s per loop and size\n",
              seconds);
  Measure(1024, 768, seconds);
  Measure(1920, 1080, seconds);
  return 0;
}
