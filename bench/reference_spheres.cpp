#include "bench/reference_spheres.h"

#include "renderer/scene.h"
#include "renderer/scene_state.h"

namespace quorvel::bench {

namespace {
MemberPose PoseOf(const SwarmMember& m) {
  MemberPose pose;
  pose.red = m.red;
  pose.green = m.green;
  pose.blue = m.blue;
  pose.posX = m.posX;
  pose.posY = m.posY;
  pose.posZ = m.posZ;
  return pose;
}
}  // namespace

std::vector<MemberPose> SnapshotSwarm() {
  std::vector<MemberPose> poses;
  if (!MembersExist()) return poses;
  for (int i = 0; i < Settings.leaderCount; ++i) poses.push_back(PoseOf(Leaders[i]));
  for (int i = 0; i < Settings.followerCount; ++i) poses.push_back(PoseOf(Followers[i]));
  return poses;
}

void DrawReferenceFrame(const std::vector<MemberPose>& poses) {
  BeginSceneFrame();
  for (const MemberPose& pose : poses) DrawMember(pose);
}

}  // namespace quorvel::bench
