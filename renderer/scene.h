// The OpenGL scene of the swarm, in portable GL 1.1: set-up of view, light, material and
// the sphere display list, the two member arrays, and the frame that steps and draws every
// member. The platform side (the Windows device context and WGL, or an offscreen Mesa
// context natively) creates the context, calls these in order and shows the result:
//
//   set-up:   SeedSceneRandom(seed) → [context made current] → SetUpSceneView(w, h)
//             → SetUpSceneState() → CreateMembers()
//   frame:    [frame clock] → DrawSceneFrame() → [flush and swap]
//   teardown: DestroyMembers() → [context released]
//
// Without a context the platform side skips SetUpSceneState and CreateMembers: no member
// is ever stepped or drawn that does not exist.
#pragma once

#include <cstdint>

#include "renderer/swarm_member.h"

namespace quorvel {

// The member arrays (Settings.leaderCount and Settings.followerCount entries); both null
// until CreateMembers succeeds and after DestroyMembers.
extern SwarmMember* Leaders;
extern SwarmMember* Followers;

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
bool CreateMembers();
void DestroyMembers();
bool MembersExist();

// One frame with the current FrameSeconds: camera, clear, then every leader and every
// follower advanced and drawn in index order. Needs a current context.
void DrawSceneFrame();
// The first half of a frame: camera (projection with the viewer's distance, identity
// model-view) and a cleared colour and depth buffer.
void BeginSceneFrame();
// Draws one sphere as the pose says.
void DrawMember(const MemberPose& pose);

}  // namespace quorvel
