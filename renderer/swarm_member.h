// One member of the swarm, leader or follower, and its per-frame step.
//
// A step is split in two: Advance() does all the arithmetic of a frame (motion, colour,
// orientation) and returns what is needed to draw the member; Step() advances and then
// draws, so a frame still moves and draws each member in one pass, in array order. The
// arithmetic needs no OpenGL context and can be tested and measured on its own.
//
// Fields are single precision; the expressions between two stores are evaluated in double
// precision and rounded when stored, which keeps a run reproducible bit for bit.
//
// Everything a member reads besides itself (settings, world box, frame time, hue follow
// rate, random generator) is in the SceneState its scene hands in.
#pragma once

#include <cstdint>

namespace quorvel {

struct SceneState;

enum MemberKind : int32_t { kLeader = 0, kFollower = 1 };

// Everything the drawing of one member needs: colour, place, turn and stretch.
struct MemberPose {
  float red = 0, green = 0, blue = 0;
  float posX = 0, posY = 0, posZ = 0;
  float yawDegrees = 0;    // about the y axis
  float pitchDegrees = 0;  // about the x axis, after the yaw
  float stretch = 1;       // scale along the sphere's own z axis, never below 1
};

class SwarmMember {
 public:
  virtual ~SwarmMember() = default;

  int32_t kind = kLeader;
  float hue = 0;
  float saturation = 0;
  float value = 0;
  float red = 0, green = 0, blue = 0;
  float posX = 0, posY = 0, posZ = 0;
  float velX = 0, velY = 0, velZ = 0;
  float maxSpeed = 0;                    // per velocity component
  float accel = 0;                       // velocity change per second on every axis
  int32_t dirX = 0, dirY = 0, dirZ = 0;  // leaders: acceleration sense per axis, 0 or 1
  int32_t target = 0;                    // followers: index of the chased leader
  float flipInterval = 0;                // leaders: longest wait between flip draws, s
  float flipTimer = 0;                   // leaders: seconds to the next flip draw

  // Initial state; read the scene's HalfX, HalfY and Settings.speedUnit and draw from its
  // generator. The random draws happen in a fixed order, member after member.
  void InitLeader(SceneState& scene);
  void InitFollower(SceneState& scene);

  // Moves the member by the scene's FrameSeconds and recomputes its colour. `leaders` is
  // the first entry of the leader array (Settings.leaderCount entries); followers chase
  // one of them.
  MemberPose Advance(SceneState& scene, const SwarmMember* leaders);
  // Advance, then draw the sphere (display list 1) in the current OpenGL context.
  void Step(SceneState& scene, const SwarmMember* leaders);

 private:
  void FlipAndTurnBack(SceneState& scene);
  void ChaseLeader(SceneState& scene, const SwarmMember* leaders);
  void RetargetToNearest(const SceneState& scene, const SwarmMember* leaders);
  void FollowHue(const SceneState& scene, float leaderHue);
  void LimitSpeedAndMove(double dt);
  MemberPose MoveAndPose(const SceneState& scene);
};

}  // namespace quorvel
