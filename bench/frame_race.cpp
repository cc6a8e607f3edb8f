#include "bench/frame_race.h"

#include <chrono>
#include <vector>

#include "renderer/gl_api.h"
#include "renderer/random.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"

namespace quorvel::bench {

double NowSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

FrameRates RaceAgainstReference(SceneState& scene, const SwarmMembers& members, int frames,
                                const std::function<void()>& realFrame,
                                const std::function<void()>& present) {
  const SwarmMember* const leaders = members.Leaders.get();
  const SwarmMember* const followers = members.Followers.get();
  std::vector<SwarmMember> shadowLeaders(leaders, leaders + scene.Settings.leaderCount);
  std::vector<SwarmMember> shadowFollowers(followers, followers + scene.Settings.followerCount);
  std::vector<MemberPose> poses(shadowLeaders.size() + shadowFollowers.size());
  double realSeconds = 0, referenceSeconds = 0;

  for (int frame = 0; frame < frames; ++frame) {
    const uint32_t drawsBefore = scene.random.RandomState;
    double start = NowSeconds();
    realFrame();
    glFinish();
    realSeconds += NowSeconds() - start;

    // The same frame, untimed, on the shadow swarm: same frame time, same draws.
    const uint32_t drawsAfter = scene.random.RandomState;
    scene.random.RandomState = drawsBefore;
    size_t k = 0;
    for (SwarmMember& m : shadowLeaders) poses[k++] = m.Advance(scene, shadowLeaders.data());
    for (SwarmMember& m : shadowFollowers) poses[k++] = m.Advance(scene, shadowLeaders.data());
    scene.random.RandomState = drawsAfter;

    // Twice: once right after a real frame and once right before the next, so neither
    // loop gains from always coming first.
    for (int turn = 0; turn < 2; ++turn) {
      start = NowSeconds();
      BeginSceneFrame(scene);
      for (const MemberPose& pose : poses) DrawMember(pose);
      present();
      glFinish();
      referenceSeconds += NowSeconds() - start;
    }
  }
  return {frames / realSeconds, 2 * frames / referenceSeconds};
}

}  // namespace quorvel::bench
