// The OpenGL scene of the swarm, in portable GL 1.1: set-up of view, light, material and
// the sphere display list, the two member arrays, and the frame that steps and draws every
// member. The platform side (the Windows device context and WGL, or an offscreen Mesa
// context natively) creates the context, calls these in order and shows the result:
//
//   set-up:   SeedSceneRandom(seed) → [context made current] → SetUpSceneView(w, h)
//             → SetUpSceneState() → CreateMembers(members)
//   frame:    [frame clock] → DrawSceneFrame(members) → [flush and swap]
//   teardown: DestroyMembers(members) → [context released]
//
// Without a context the platform side skips SetUpSceneState and CreateMembers: no member
// is ever stepped or drawn that does not exist.
#pragma once

#include <cstdint>
#include <memory>

#include "renderer/swarm_member.h"

namespace quorvel {

// The member arrays (Settings.leaderCount and Settings.followerCount entries), made and
// freed together: both null until CreateMembers succeeds and after DestroyMembers. The
// platform side that holds the scene's context owns them for that context's life.
struct SwarmMembers {
  std::unique_ptr<SwarmMember[]> Leaders;
  std::unique_ptr<SwarmMember[]> Followers;
};

// The display list that holds the sphere.
constexpr unsigned kSphereList = 1;

// Seeds the generator and drops its first 20 numbers.
void SeedSceneRandom(uint32_t seed);
// Aspect, viewport and world box for a drawing area of this size.
void SetUpSceneView(int32_t width, int32_t height);
// Depth test, culling, clear colour, light, material, the sphere display list and the
// hue follow rate. Needs a current context.
void SetUpSceneState();
// Creates both arrays and initialises every leader, then every follower, in index order.
// When either array cannot be allocated, neither exists and false is returned.
bool CreateMembers(SwarmMembers& members);
void DestroyMembers(SwarmMembers& members);
bool MembersExist(const SwarmMembers& members);

// One frame with the current FrameSeconds: camera, clear, then every leader and every
// follower advanced and drawn in index order. Needs a current context.
void DrawSceneFrame(SwarmMembers& members);
// The first half of a frame: camera (projection with the viewer's distance, identity
// model-view) and a cleared colour and depth buffer.
void BeginSceneFrame();
// Draws one sphere as the pose says.
void DrawMember(const MemberPose& pose);

}  // namespace quorvel
