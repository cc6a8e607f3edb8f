// Frames per second of the real scene on Mesa's offscreen software renderer, beside a
// reference loop that draws the same 1005 display-list spheres with no simulation.
//
//   scene_fps_bench [FRAMES_PER_LOOP]
#include <cstdio>
#include <cstdlib>

#include "bench/frame_race.h"
#include "renderer/offscreen/offscreen_scene.h"

namespace {

constexpr double kTargetShare = 0.97;

void Measure(int width, int height, int frames) {
  quorvel::OffscreenScene scene;
  if (!scene.Start(1, width, height)) {
    std::printf("%dx%d: no offscreen context\n", width, height);
    return;
  }
  const float dt = 1.0f / 60;
  // Let the swarm fly in first, so both loops draw it where a viewer sees it.
  for (int i = 0; i < 240; ++i) scene.RenderFrame(dt);
  const auto rates = quorvel::bench::RaceAgainstReference(
      scene.State(), scene.Members(), frames, [&] { scene.RenderFrame(dt); }, [] {});
  std::printf(
      "%4dx%-4d  real scene %6.2f fps   reference %6.2f fps   real/reference %5.1f %%"
      "   (target >= %.0f %%)\n",
      width, height, rates.real, rates.reference, 100 * rates.real / rates.reference, 100 * kTargetShare);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
  std::printf(
      "scene frames per second, Mesa offscreen (software), %d frames each, taking turns frame by frame\n",
      frames);
  std::fflush(stdout);
  Measure(1024, 768, frames);
  std::fflush(stdout);
  Measure(1920, 1080, frames);
  return 0;
}
