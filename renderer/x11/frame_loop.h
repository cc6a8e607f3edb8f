// The Linux program's loop: events of the window, then a frame when the pacer says one is
// due, until a stop signal, the user (own window) or the window's destruction ends it.
// The frame itself is the Windows renderer's: the frame clock over a millisecond timer,
// every member stepped and drawn, then the buffer swap.
#pragma once

#include <functional>

#include "renderer/host_drawing.h"
#include "renderer/scene.h"
#include "renderer/x11/host_window.h"

namespace quorvel::x11 {

struct LoopResult {
  double averageFramesPerSecond = 0;
};

// The scene must be built in the window's context, with this state and these members.
// `betweenFrames` runs once a turn of the loop (the music's bookkeeping).
LoopResult RunFrameLoop(Display* display, HostWindow& window, const FramePacing& pacing, SceneState& scene,
                        SwarmMembers& members, const std::function<void()>& betweenFrames);

// The refresh rate of the display's current mode, 0 when the server does not say.
int32_t DisplayRefreshRate(Display* display);

}  // namespace quorvel::x11
