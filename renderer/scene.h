// The OpenGL scene of the swarm, in portable GL 1.1: set-up of view, light, material and
// the sphere display list, the two member arrays, and the frame that steps and draws every
// member. The platform side (the Windows device context and WGL, or an offscreen Mesa
// context natively) creates the context, calls these in order and shows the result:
//
//   set-up:   LoadDefaultSettings(scene.Settings) → SeedSceneRandom(scene, seed)
//             → [context made current] → SetUpSceneView(scene, w, h)
//             → SetUpSceneState(scene) → CreateMembers(scene, members)
//   frame:    [frame clock] → DrawSceneFrame(scene, members) → [flush and swap]
//   teardown: DestroyMembers(members) → [context released]
//
// `scene` is the SceneState (settings, world box, frame time, random generator) that the
// platform side keeps beside the context and the members, one for the scene's life.
//
// Without a context the platform side skips SetUpSceneState and CreateMembers: no member
// is ever stepped or drawn that does not exist.
#pragma once

#include <cstdint>
#include <memory>

#include "renderer/scene_state.h"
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
void SeedSceneRandom(SceneState& scene, uint32_t seed);
// Aspect, viewport and world box for a drawing area of this size.
void SetUpSceneView(SceneState& scene, int32_t width, int32_t height);
// Depth test, culling, clear colour, light, material, the sphere display list and the
// hue follow rate. Needs a current context.
void SetUpSceneState(SceneState& scene);
// Creates both arrays and initialises every leader, then every follower, in index order.
// When either array cannot be allocated, neither exists and false is returned.
bool CreateMembers(SceneState& scene, SwarmMembers& members);
void DestroyMembers(SwarmMembers& members);
bool MembersExist(const SwarmMembers& members);

// One frame with the scene's FrameSeconds: camera, clear, then every leader and every
// follower advanced and drawn in index order. Needs a current context.
void DrawSceneFrame(SceneState& scene, SwarmMembers& members);
// The first half of a frame: camera (projection with the viewer's distance, identity
// model-view) and a cleared colour and depth buffer.
void BeginSceneFrame(const SceneState& scene);
// Draws one sphere as the pose says.
void DrawMember(const MemberPose& pose);

}  // namespace quorvel
