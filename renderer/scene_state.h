// The renderer's fixed settings and the scene values that the swarm reads every frame:
// world box, hue follow rate and frame time. One instance each, for the life of the
// renderer window; the scene set-up fills them, the swarm step reads them.
#pragma once

#include <cstdint>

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
extern RendererSettings Settings;
void LoadDefaultSettings();

// Half-extents of the box the leaders wander in, world units.
extern int32_t HalfX, HalfY, HalfZ;
// Drawing-area width / height.
extern float SceneAspect;
// How far, in hue, a follower's colour moves per second.
extern float HueFollowRate;
// Seconds between the last two frames; 0 until the first frame.
extern float FrameSeconds;
// System timer reading (ms) of the previous frame.
extern uint32_t LastFrameTime;

// The world box for a drawing area: HalfZ is 160, the shorter screen axis gets 160 and
// the longer one 160 scaled by the aspect (integer division, truncated). Also sets
// SceneAspect = right / bottom.
void SetWorldBox(int32_t width, int32_t height);

// Advances the frame clock with a 32-bit millisecond timer. The first frame takes the
// time twice (so it normally gets 0 seconds); a timer that wrapped keeps the previous
// FrameSeconds; there is no upper limit.
using MillisecondTimer = uint32_t (*)();
void TickFrameClock(MillisecondTimer readTimer);
// Forgets the previous frame, so the next tick is a first frame again.
void ResetFrameClock();

}  // namespace quorvel
