// The frame-rate comparison of the scene benchmarks: the real scene against a reference
// loop that draws exactly the same 1005 display-list spheres (same places, turns,
// stretches and colours, same camera and light) with no simulation at all.
//
// The two run frame by frame in turn, so a change in machine load hits both alike: after
// each real frame, a shadow copy of the swarm is advanced untimed by the same frame time
// and with the same random draws, and the reference draws its poses twice, so that it
// follows one real frame and precedes the next equally often.
#pragma once

#include <functional>

#include "renderer/scene.h"

namespace quorvel::bench {

struct FrameRates {
  double real = 0;       // frames per second of the real scene
  double reference = 0;  // frames per second of the reference loop
};

// `realFrame` advances and draws one real frame (and shows it, if the platform shows
// frames); `present` shows one reference frame. Needs the scene's current context with
// its state, `scene`, and its members, `members`. The shadow swarm reads the same
// `scene` (its frame time) and draws from its generator, which it leaves as the real
// frame left it.
FrameRates RaceAgainstReference(SceneState& scene, const SwarmMembers& members, int frames,
                                const std::function<void()>& realFrame, const std::function<void()>& present);

// Seconds on a steady clock.
double NowSeconds();

}  // namespace quorvel::bench
