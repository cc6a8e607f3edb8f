#include "renderer/scene_state.h"

namespace quorvel {

RendererSettings Settings;

int32_t HalfX = 0, HalfY = 0, HalfZ = 0;
float SceneAspect = 0;
float HueFollowRate = 0;
float FrameSeconds = 0;
uint32_t LastFrameTime = 0;

namespace {
bool FrameClockStarted = false;
constexpr int32_t kShortHalfExtent = 160;
}  // namespace

void LoadDefaultSettings() {
  Settings.leaderCount = 5;
  Settings.followerCount = 1000;
  Settings.sphereSize = 25;
  Settings.sphereDetail = 10;
  Settings.speedUnit = 50;
  Settings.hueRate = 20;
}

void SetWorldBox(int32_t width, int32_t height) {
  // A drawing area with no width or height (a window being minimised or not yet laid
  // out) would divide by zero; it is treated as one pixel wide or high.
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  SceneAspect = static_cast<float>(static_cast<double>(width) / static_cast<double>(height));
  HalfZ = kShortHalfExtent;
  if (width > height) {
    HalfY = kShortHalfExtent;
    HalfX = width * kShortHalfExtent / height;
  } else {
    HalfX = kShortHalfExtent;
    HalfY = height * kShortHalfExtent / width;
  }
}

void TickFrameClock(MillisecondTimer readTimer) {
  if (!FrameClockStarted) {
    LastFrameTime = readTimer();
    FrameClockStarted = true;
  }
  const uint32_t previous = LastFrameTime;
  const uint32_t now = readTimer();
  LastFrameTime = now;
  if (now >= previous) FrameSeconds = static_cast<float>((now - previous) * 0.001);
}

void ResetFrameClock() {
  FrameClockStarted = false;
  FrameSeconds = 0;
  LastFrameTime = 0;
}

}  // namespace quorvel
