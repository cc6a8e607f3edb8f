#include "renderer/scene_state.h"

namespace quorvel {

namespace {
constexpr int32_t kShortHalfExtent = 160;
}  // namespace

void LoadDefaultSettings(RendererSettings& settings) {
  settings.leaderCount = 5;
  settings.followerCount = 1000;
  settings.sphereSize = 25;
  settings.sphereDetail = 10;
  settings.speedUnit = 50;
  settings.hueRate = 20;
}

void SetWorldBox(SceneState& scene, int32_t width, int32_t height) {
  // A drawing area with no width or height (a window being minimised or not yet laid
  // out) would divide by zero; it is treated as one pixel wide or high.
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  scene.SceneAspect = static_cast<float>(static_cast<double>(width) / static_cast<double>(height));
  scene.HalfZ = kShortHalfExtent;
  if (width > height) {
    scene.HalfY = kShortHalfExtent;
    scene.HalfX = width * kShortHalfExtent / height;
  } else {
    scene.HalfX = kShortHalfExtent;
    scene.HalfY = height * kShortHalfExtent / width;
  }
}

void TickFrameClock(SceneState& scene, MillisecondTimer readTimer) {
  if (!scene.frameClockStarted) {
    scene.LastFrameTime = readTimer();
    scene.frameClockStarted = true;
  }
  const uint32_t previous = scene.LastFrameTime;
  const uint32_t now = readTimer();
  scene.LastFrameTime = now;
  if (now >= previous) scene.FrameSeconds = static_cast<float>((now - previous) * 0.001);
}

}  // namespace quorvel
