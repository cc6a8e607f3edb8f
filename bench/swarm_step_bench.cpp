// Cost of the swarm's arithmetic: one frame's Advance of all 1005 members, no OpenGL.
// Prints nanoseconds per member beside the target and the reference figure.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

#include "renderer/random.h"
#include "renderer/scene_state.h"
#include "renderer/swarm_member.h"

namespace {

using quorvel::SwarmMember;

constexpr double kTargetNs = 50;
constexpr double kPlainLoopNs = 68;  // the same arithmetic as a plain loop, on this machine

double MeasureNsPerMember(SwarmMember* leaders, int leaderCount, SwarmMember* followers,
                          int followerCount, double& checksum) {
  const int kFrames = 2000;
  // Processor time where the C library counts it (Linux), so other work on the machine
  // does not inflate the figure; wall time elsewhere.
  const std::clock_t start = std::clock();
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int i = 0; i < leaderCount; ++i) checksum += leaders[i].Advance(leaders).stretch;
    for (int i = 0; i < followerCount; ++i) checksum += followers[i].Advance(leaders).yawDegrees;
  }
  const double ns = 1e9 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  return ns / kFrames / (leaderCount + followerCount);
}

}  // namespace

int main() {
  quorvel::LoadDefaultSettings();
  quorvel::SetWorldBox(1024, 768);
  quorvel::HueFollowRate = 0.2f;
  quorvel::FrameSeconds = 1.0f / 60;
  quorvel::SeedRandom(1);
  const int leaderCount = quorvel::Settings.leaderCount;
  const int followerCount = quorvel::Settings.followerCount;
  std::unique_ptr<SwarmMember[]> leaders(new SwarmMember[leaderCount]);
  std::unique_ptr<SwarmMember[]> followers(new SwarmMember[followerCount]);
  for (int i = 0; i < leaderCount; ++i) leaders[i].InitLeader();
  for (int i = 0; i < followerCount; ++i) followers[i].InitFollower();

  double checksum = 0;
  std::vector<double> runs;
  for (int run = 0; run < 7; ++run) {
    runs.push_back(MeasureNsPerMember(leaders.get(), leaderCount, followers.get(),
                                      followerCount, checksum));
  }
  std::sort(runs.begin(), runs.end());
  std::printf("swarm step without GL (%d members, median of %zu runs of 2000 frames)\n",
              leaderCount + followerCount, runs.size());
  std::printf("  measured      %6.1f ns per member (fastest %.1f, slowest %.1f)\n",
              runs[runs.size() / 2], runs.front(), runs.back());
  std::printf("  target        %6.1f ns per member\n", kTargetNs);
  std::printf("  plain loop    %6.1f ns per member (reference)\n", kPlainLoopNs);
  std::printf("  (checksum %g)\n", checksum);
  return 0;
}
