// The renderer's fixed settings and the scene values that the swarm reads every frame:
// world box, hue follow rate, frame time and the random generator. The scene's owner (the
// WGL scene, the offscreen scene, a test) makes one SceneState for the life of its scene
// and hands it by reference to the set-up, the frame and every member's step; a fresh
// scene is a fresh SceneState.
#pragma once

#include <cstdint>

#include "renderer/random.h"

namespace quorvel {

struct RendererSettings {
  int32_t leaderCount = 0;
  int32_t followerCount = 0;
  int32_t sphereSize = 0;    // sphere diameter in world units
  int32_t sphereDetail = 0;  // sphereDetail + 2 slices, sphereDetail + 1 stacks
  int32_t speedUnit = 0;     // unit of every member speed and acceleration
  int32_t hueRate = 0;       // follower colour change, hundredths of the circle per second
};

// The renderer takes no settings from outside; LoadDefaultSettings fills in the fixed
// values before anything else is set up.
void LoadDefaultSettings(RendererSettings& settings);

struct SceneState {
  RendererSettings Settings;
  // Half-extents of the box the leaders wander in, world units.
  int32_t HalfX = 0, HalfY = 0, HalfZ = 0;
  // Drawing-area width / height.
  float SceneAspect = 0;
  // How far, in hue, a follower's colour moves per second.
  float HueFollowRate = 0;
  // Seconds between the last two frames; 0 until the first frame.
  float FrameSeconds = 0;
  // System timer reading (ms) of the previous frame.
  uint32_t LastFrameTime = 0;
  // False until the first frame has read the timer.
  bool frameClockStarted = false;
  // Every random draw of the scene, set-up and frames alike.
  RandomGenerator random;
};

// The world box for a drawing area: HalfZ is 160, the shorter screen axis gets 160 and
// the longer one 160 scaled by the aspect (integer division, truncated). Also sets
// SceneAspect = right / bottom.
void SetWorldBox(SceneState& scene, int32_t width, int32_t height);

// Advances the frame clock with a 32-bit millisecond timer. The first frame takes the
// time twice (so it normally gets 0 seconds); a timer that wrapped keeps the previous
// FrameSeconds; there is no upper limit.
using MillisecondTimer = uint32_t (*)();
void TickFrameClock(SceneState& scene, MillisecondTimer readTimer);

}  // namespace quorvel
