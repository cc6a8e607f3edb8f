// Shared set-up for the swarm suites: the scene values a 1024 x 768 screen gives, and a
// way to make the generator's next draw any value we like.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "renderer/random.h"
#include "renderer/scene_state.h"
#include "renderer/swarm_member.h"

namespace quorvel::test {

// The generator state whose next NextRandom() returns `draw` (0..32767): the state step
// is inverted with the multiplier's inverse modulo 2^32.
inline uint32_t StateBeforeDraw(int32_t draw) {
  constexpr uint32_t kMultiplier = 214013u, kIncrement = 2531011u;
  uint32_t inverse = kMultiplier;  // Newton's iteration doubles the correct bits each time
  for (int i = 0; i < 5; ++i) inverse *= 2u - kMultiplier * inverse;
  const uint32_t next = static_cast<uint32_t>(draw) << 16;
  return (next - kIncrement) * inverse;
}

inline void MakeNextDraw(RandomGenerator& random, int32_t draw) {
  random.RandomState = StateBeforeDraw(draw);
}

class SwarmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadDefaultSettings(scene.Settings);
    SetWorldBox(scene, 1024, 768);  // HalfX 213, HalfY 160, HalfZ 160
    scene.HueFollowRate = 0.2f;
    SeedRandom(scene.random, 12345);
  }

  void MakeNextDraw(int32_t draw) { test::MakeNextDraw(scene.random, draw); }

  // Every case starts from a scene of its own.
  SceneState scene;

  // A leader at rest in the middle of the box, far from its next flip draw.
  static SwarmMember QuietLeader() {
    SwarmMember m;
    m.kind = kLeader;
    m.saturation = m.value = 1;
    m.maxSpeed = 400;
    m.accel = 650;
    m.dirX = m.dirY = m.dirZ = 1;
    m.flipInterval = 2;
    m.flipTimer = 100;
    return m;
  }

  static SwarmMember Follower(float maxSpeed = 500, float accel = 500) {
    SwarmMember m;
    m.kind = kFollower;
    m.saturation = m.value = 1;
    m.maxSpeed = maxSpeed;
    m.accel = accel;
    return m;
  }

  static void Place(SwarmMember& m, float x, float y, float z) {
    m.posX = x;
    m.posY = y;
    m.posZ = z;
  }
};

}  // namespace quorvel::test
