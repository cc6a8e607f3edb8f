// Cost of the swarm's arithmetic: one frame's Advance of all 1005 members, no OpenGL.
// Prints nanoseconds per member beside the target and beside a reference measured in the
// same run: the same arithmetic written as a plain loop, with the library's atan2 and
// asin for the turn angles and nothing tuned.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "renderer/hsv_to_rgb.h"
#include "renderer/random.h"
#include "renderer/scene_state.h"
#include "renderer/swarm_member.h"

namespace {

using quorvel::MemberPose;
using quorvel::SceneState;
using quorvel::SwarmMember;

constexpr double kTargetNs = 50;
constexpr int kFrames = 2000;
constexpr int kRuns = 7;

// One member's step as the algorithm reads, line by line.
MemberPose PlainStep(SceneState& scene, SwarmMember& m, const SwarmMember* leaders) {
  const double dt = scene.FrameSeconds;
  const double a = m.accel * dt;
  if (m.kind == quorvel::kLeader) {
    m.flipTimer = static_cast<float>(m.flipTimer - dt);
    if (m.flipTimer <= 0) {
      if (quorvel::RandomInt(scene.random, 2) != 0) m.dirX = 1 - m.dirX;
      if (quorvel::RandomInt(scene.random, 2) != 0) m.dirY = 1 - m.dirY;
      if (quorvel::RandomInt(scene.random, 2) != 0) m.dirZ = 1 - m.dirZ;
      m.flipTimer = quorvel::RandomFloat(scene.random, m.flipInterval);
    }
    m.velX = static_cast<float>(m.dirX == 1 ? m.velX + a : m.velX - a);
    m.velY = static_cast<float>(m.dirY == 1 ? m.velY + a : m.velY - a);
    m.velZ = static_cast<float>(m.dirZ == 1 ? m.velZ - a : m.velZ + a);
    if (m.posX < -scene.HalfX) m.dirX = 1;
    if (m.posX > scene.HalfX) m.dirX = 0;
    if (m.posY < -scene.HalfY) m.dirY = 1;
    if (m.posY > scene.HalfY) m.dirY = 0;
    if (m.posZ < -scene.HalfZ) m.dirZ = 0;
    if (m.posZ > scene.HalfZ) m.dirZ = 1;
  } else {
    if (quorvel::RandomInt(scene.random, 10) == 0) {
      double best = 10000000;
      for (int i = 0; i < scene.Settings.leaderCount; ++i) {
        const double dx = static_cast<double>(leaders[i].posX) - m.posX;
        const double dy = static_cast<double>(leaders[i].posY) - m.posY;
        const double dz = static_cast<double>(leaders[i].posZ) - m.posZ;
        const double d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
          best = d;
          m.target = i;
        }
      }
    }
    const SwarmMember& l = leaders[m.target];
    m.velX = static_cast<float>(l.posX - m.posX > 0 ? m.velX + a : m.velX - a);
    m.velY = static_cast<float>(l.posY - m.posY > 0 ? m.velY + a : m.velY - a);
    m.velZ = static_cast<float>(l.posZ - m.posZ > 0 ? m.velZ + a : m.velZ - a);
    const double step = scene.HueFollowRate * dt;
    const double diff = std::fabs(static_cast<double>(m.hue) - l.hue);
    if (diff < step) {
      m.hue = l.hue;
    } else if (diff < 0.5) {
      m.hue = static_cast<float>(m.hue > l.hue ? m.hue - step : m.hue + step);
    } else {
      m.hue = static_cast<float>(m.hue > l.hue ? m.hue + step : m.hue - step);
      if (m.hue > 1.0f) m.hue = static_cast<float>(m.hue - 1.0);
      if (m.hue < 0.0f) m.hue = static_cast<float>(m.hue + 1.0);
    }
  }
  m.velX = std::clamp(m.velX, -m.maxSpeed, m.maxSpeed);
  m.velY = std::clamp(m.velY, -m.maxSpeed, m.maxSpeed);
  m.velZ = std::clamp(m.velZ, -m.maxSpeed, m.maxSpeed);
  m.posX = static_cast<float>(m.posX + dt * m.velX);
  m.posY = static_cast<float>(m.posY + dt * m.velY);
  m.posZ = static_cast<float>(m.posZ + dt * m.velZ);
  float ux = static_cast<float>(0.04 * m.velX), uy = static_cast<float>(0.04 * m.velY),
        uz = static_cast<float>(0.04 * m.velZ);
  const double q = static_cast<double>(ux) * ux + static_cast<double>(uy) * uy + static_cast<double>(uz) * uz;
  double stretch = 0;
  if (q > 0) {
    const double len = std::sqrt(q);
    ux = static_cast<float>(ux / len);
    uy = static_cast<float>(uy / len);
    uz = static_cast<float>(uz / len);
    stretch = 0.05 * len;
  }
  if (stretch < 1) stretch = 1;
  quorvel::HsvToRgb(m.hue, m.saturation, m.value, &m.red, &m.green, &m.blue);
  MemberPose pose;
  pose.red = m.red;
  pose.green = m.green;
  pose.blue = m.blue;
  pose.posX = m.posX;
  pose.posY = m.posY;
  pose.posZ = m.posZ;
  pose.yawDegrees =
      static_cast<float>(std::atan2(-static_cast<double>(ux), -static_cast<double>(uz)) * 57.29578);
  pose.pitchDegrees = static_cast<float>(std::asin(static_cast<double>(uy)) * 57.29578);
  pose.stretch = static_cast<float>(stretch);
  return pose;
}

// A swarm with its own scene state, so that the two loops draw the same numbers in turn
// without disturbing each other.
struct Swarm {
  SceneState scene;
  std::vector<SwarmMember> leaders, followers;
};

Swarm NewSwarm() {
  Swarm swarm;
  SceneState& scene = swarm.scene;
  quorvel::LoadDefaultSettings(scene.Settings);
  quorvel::SetWorldBox(scene, 1024, 768);
  scene.HueFollowRate = 0.2f;
  scene.FrameSeconds = 1.0f / 60;
  quorvel::SeedRandom(scene.random, 1);
  swarm.leaders.resize(scene.Settings.leaderCount);
  swarm.followers.resize(scene.Settings.followerCount);
  for (SwarmMember& m : swarm.leaders) m.InitLeader(scene);
  for (SwarmMember& m : swarm.followers) m.InitFollower(scene);
  return swarm;
}

using StepFn = std::function<MemberPose(SceneState&, SwarmMember&, const SwarmMember*)>;

double MeasureNsPerMember(Swarm& swarm, const StepFn& step, double& checksum) {
  SceneState& scene = swarm.scene;
  const SwarmMember* leaders = swarm.leaders.data();
  // Processor time where the C library counts it (Linux), so other work on the machine
  // does not inflate the figure; wall time elsewhere.
  const std::clock_t start = std::clock();
  for (int frame = 0; frame < kFrames; ++frame) {
    for (SwarmMember& m : swarm.leaders) checksum += step(scene, m, leaders).stretch;
    for (SwarmMember& m : swarm.followers) checksum += step(scene, m, leaders).yawDegrees;
  }
  const double ns = 1e9 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  return ns / kFrames / (swarm.leaders.size() + swarm.followers.size());
}

// Whether both loops left every member in the same place with the same velocity and hue:
// the reference does the same work.
bool SameStates(const Swarm& a, const Swarm& b) {
  const auto same = [](const SwarmMember& x, const SwarmMember& y) {
    return x.posX == y.posX && x.posY == y.posY && x.posZ == y.posZ && x.velX == y.velX && x.velY == y.velY &&
           x.velZ == y.velZ && x.hue == y.hue && x.target == y.target;
  };
  return std::equal(a.leaders.begin(), a.leaders.end(), b.leaders.begin(), same) &&
         std::equal(a.followers.begin(), a.followers.end(), b.followers.begin(), same);
}

struct Figures {
  double median, fastest, slowest;
};

Figures Summarise(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return {runs[runs.size() / 2], runs.front(), runs.back()};
}

}  // namespace

int main() {
  Swarm real = NewSwarm(), plain = NewSwarm();
  const StepFn advance = [](SceneState& scene, SwarmMember& m, const SwarmMember* leaders) {
    return m.Advance(scene, leaders);
  };

  // The two loops take turns, so a change in the machine's load hits both alike.
  double checksum = 0;
  std::vector<double> realRuns, plainRuns;
  for (int run = 0; run < kRuns; ++run) {
    realRuns.push_back(MeasureNsPerMember(real, advance, checksum));
    plainRuns.push_back(MeasureNsPerMember(plain, PlainStep, checksum));
  }
  const Figures measured = Summarise(realRuns), reference = Summarise(plainRuns);
  std::printf("swarm step without GL (%zu members, median of %d runs of %d frames, taking turns)\n",
              real.leaders.size() + real.followers.size(), kRuns, kFrames);
  std::printf("  measured      %6.1f ns per member (fastest %.1f, slowest %.1f)\n", measured.median,
              measured.fastest, measured.slowest);
  std::printf("  target        %6.1f ns per member\n", kTargetNs);
  std::printf(
      "  plain loop    %6.1f ns per member (fastest %.1f, slowest %.1f; reference, "
      "this run)\n",
      reference.median, reference.fastest, reference.slowest);
  std::printf("  (both loops end with the same member states: %s; checksum %g)\n",
              SameStates(real, plain) ? "yes" : "NO", checksum);
  return 0;
}
