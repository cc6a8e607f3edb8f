// The reference a scene's frame rate is measured against: the same 1005 display-list
// spheres, with the same camera, light and colours, drawn with no simulation at all.
#pragma once

#include <vector>

#include "renderer/swarm_member.h"

namespace quorvel::bench {

// Where every member stands now, leaders first: the spheres the reference draws.
std::vector<MemberPose> SnapshotSwarm();

// One reference frame: camera and clear, then every pose drawn. Needs the scene's
// context with its display list.
void DrawReferenceFrame(const std::vector<MemberPose>& poses);

}  // namespace quorvel::bench
