// The scene rendered headless with Mesa's offscreen context, for the native tools,
// benchmarks and tests: the same portable scene code as the Windows renderer, drawing
// into a buffer in memory instead of a window. Frames advance by a fixed time instead of
// the system timer, so a run is reproducible.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/scene.h"

namespace quorvel {

struct OffscreenPixel {
  uint8_t r = 0, g = 0, b = 0;
};

class OffscreenScene {
 public:
  OffscreenScene();
  ~OffscreenScene();
  OffscreenScene(const OffscreenScene&) = delete;
  OffscreenScene& operator=(const OffscreenScene&) = delete;

  // Starts over with a fresh SceneState: loads the default settings, seeds the generator
  // with `seed`, creates a width x height context and builds the scene in it. False when
  // the context cannot be created; the scene then has no members.
  bool Start(uint32_t seed, int32_t width, int32_t height);
  // One frame of `seconds`, stepped and drawn in full.
  void RenderFrame(float seconds);
  // The last frame, row by row from the top.
  std::vector<OffscreenPixel> ReadPixels() const;
  // Frees the members and the context; also done on destruction.
  void Shutdown();

  int32_t Width() const { return width_; }
  // The swarm, made by Start when the context could be had.
  const SwarmMembers& Members() const { return members_; }
  int32_t Height() const { return height_; }
  // Settings, world box, frame time and random generator of the scene.
  SceneState& State() { return scene_; }
  const SceneState& State() const { return scene_; }

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  SceneState scene_;
  SwarmMembers members_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace quorvel
