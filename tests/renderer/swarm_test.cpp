#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "renderer/swarm_fixture.h"

namespace quorvel::test {
namespace {

// The draws a generator will make next, taken from a copy of it.
std::vector<int32_t> PeekDraws(RandomGenerator random, int count) {
  std::vector<int32_t> draws;
  draws.reserve(count);
  for (int i = 0; i < count; ++i) draws.push_back(NextRandom(random));
  return draws;
}

float Scaled(int32_t draw, float x) {
  return static_cast<float>(static_cast<double>(draw) * x * static_cast<float>(1.0 / 32767.0));
}

// ---- Initialisation: which draw feeds which field, and how many draws each kind takes.

TEST_F(SwarmTest, LeaderTakesFiveDrawsInFieldOrder) {
  const std::vector<int32_t> d = PeekDraws(scene.random, 6);
  SwarmMember m;
  m.InitLeader(scene);

  EXPECT_EQ(m.kind, kLeader);
  EXPECT_EQ(m.hue, Scaled(d[0], 1.0f));
  EXPECT_EQ(m.posX, static_cast<float>(Scaled(d[1], 426.0f) - 213.0));
  EXPECT_EQ(m.posY, static_cast<float>(Scaled(d[2], 320.0f) - 160.0));
  // Depth from HalfX: between 2 and 4 times HalfX, at or behind the viewer.
  EXPECT_EQ(m.posZ, static_cast<float>(Scaled(d[3], 426.0f) + 426.0));
  EXPECT_EQ(m.flipInterval, static_cast<float>(Scaled(d[4], 4.0f) + 0.05));
  EXPECT_EQ(NextRandom(scene.random), d[5]) << "a leader draws exactly five numbers";

  EXPECT_EQ(m.saturation, 1.0f);
  EXPECT_EQ(m.value, 1.0f);
  EXPECT_EQ(m.velX, 0.0f);
  EXPECT_EQ(m.velY, 0.0f);
  EXPECT_EQ(m.velZ, 0.0f);
  EXPECT_EQ(m.dirX, 1);
  EXPECT_EQ(m.dirY, 1);
  EXPECT_EQ(m.dirZ, 1);
  EXPECT_EQ(m.maxSpeed, 400.0f);
  EXPECT_EQ(m.accel, 650.0f);
  EXPECT_EQ(m.flipTimer, 1.0f);
}

TEST_F(SwarmTest, FollowerTakesSixDrawsInFieldOrder) {
  const std::vector<int32_t> d = PeekDraws(scene.random, 7);
  SwarmMember m;
  m.target = 3;
  m.InitFollower(scene);

  EXPECT_EQ(m.kind, kFollower);
  EXPECT_EQ(m.hue, Scaled(d[0], 1.0f));
  EXPECT_EQ(m.posX, static_cast<float>(Scaled(d[1], 426.0f) - 213.0));
  EXPECT_EQ(m.posY, static_cast<float>(Scaled(d[2], 320.0f) - 160.0));
  EXPECT_EQ(m.posZ, static_cast<float>(Scaled(d[3], 1065.0f) + 426.0));
  EXPECT_EQ(m.maxSpeed, static_cast<float>((Scaled(d[4], 6.0f) + 4.0) * 50));
  EXPECT_EQ(m.accel, static_cast<float>((Scaled(d[5], 4.0f) + 9.0) * 50));
  EXPECT_EQ(NextRandom(scene.random), d[6]) << "a follower draws exactly six numbers";

  EXPECT_EQ(m.dirX, 0);
  EXPECT_EQ(m.dirY, 0);
  EXPECT_EQ(m.dirZ, 0);
  EXPECT_EQ(m.target, 0);
}

TEST_F(SwarmTest, InitialValuesStayWithinTheirRanges) {
  for (int i = 0; i < 2000; ++i) {
    SwarmMember leader, follower;
    leader.InitLeader(scene);
    follower.InitFollower(scene);
    ASSERT_GE(leader.posZ, 426.0f);
    ASSERT_LE(leader.posZ, 852.0f);
    ASSERT_GE(leader.flipInterval, 0.05f);
    ASSERT_LE(leader.flipInterval, 4.05f);
    ASSERT_GE(follower.posZ, 426.0f);
    ASSERT_LE(follower.posZ, 1491.0f);
    ASSERT_GE(follower.maxSpeed, 200.0f);
    ASSERT_LE(follower.maxSpeed, 500.0f);
    ASSERT_GE(follower.accel, 450.0f);
    ASSERT_LE(follower.accel, 650.0f);
    ASSERT_GE(follower.posX, -213.0f);
    ASSERT_LE(follower.posX, 213.0f);
  }
}

// ---- Leaders: flip draws.

TEST_F(SwarmTest, FlipTimerReachingExactlyZeroMakesTheFlipDraw) {
  SwarmMember leader = QuietLeader();
  leader.flipTimer = 0.25f;
  scene.FrameSeconds = 0.25f;
  const std::vector<int32_t> d = PeekDraws(scene.random, 5);
  leader.Advance(scene, &leader);

  EXPECT_EQ(leader.dirX, d[0] * 2 / 32767 != 0 ? 0 : 1);
  EXPECT_EQ(leader.dirY, d[1] * 2 / 32767 != 0 ? 0 : 1);
  EXPECT_EQ(leader.dirZ, d[2] * 2 / 32767 != 0 ? 0 : 1);
  EXPECT_EQ(leader.flipTimer, Scaled(d[3], 2.0f));
  EXPECT_EQ(NextRandom(scene.random), d[4]) << "three direction draws and one wait, nothing more";
}

TEST_F(SwarmTest, FlipDrawTogglesOnlyOnNonZeroDraws) {
  SwarmMember leader = QuietLeader();
  leader.flipTimer = 0;
  scene.FrameSeconds = 0.01f;
  MakeNextDraw(20000);  // the dirX draw: RandomInt(2) = 1, so dirX toggles
  const std::vector<int32_t> d = PeekDraws(scene.random, 3);
  ASSERT_EQ(d[0], 20000);
  leader.Advance(scene, &leader);
  EXPECT_EQ(leader.dirX, 0);
  EXPECT_EQ(leader.dirY, d[1] >= 16384 ? 0 : 1);
  EXPECT_EQ(leader.dirZ, d[2] >= 16384 ? 0 : 1);

  leader.flipTimer = 0;
  leader.dirX = 1;
  MakeNextDraw(16383);  // RandomInt(2) = 0: no toggle
  leader.Advance(scene, &leader);
  EXPECT_EQ(leader.dirX, 1);
}

TEST_F(SwarmTest, TimerStillPositiveMakesNoDraw) {
  SwarmMember leader = QuietLeader();
  leader.flipTimer = 0.25f;
  scene.FrameSeconds = 0.2499f;
  const uint32_t before = scene.random.RandomState;
  leader.Advance(scene, &leader);
  EXPECT_EQ(scene.random.RandomState, before);
  EXPECT_GT(leader.flipTimer, 0.0f);
}

TEST_F(SwarmTest, LongFrameMakesOneFlipDrawOnly) {
  SwarmMember leader = QuietLeader();
  leader.flipTimer = 0.5f;
  scene.FrameSeconds = 100;  // two hundred flip intervals' worth
  const std::vector<int32_t> d = PeekDraws(scene.random, 5);
  leader.Advance(scene, &leader);
  EXPECT_EQ(NextRandom(scene.random), d[4]) << "three direction draws and one wait, nothing more";
}

// ---- Leaders: acceleration and the box.

TEST_F(SwarmTest, DepthAxisAcceleratesInTheReversedSense) {
  SwarmMember leader = QuietLeader();
  scene.FrameSeconds = 0.1f;
  leader.Advance(scene, &leader);  // all flags 1: right, up, into the screen
  EXPECT_FLOAT_EQ(leader.velX, 65.0f);
  EXPECT_FLOAT_EQ(leader.velY, 65.0f);
  EXPECT_FLOAT_EQ(leader.velZ, -65.0f);

  leader = QuietLeader();
  leader.dirX = leader.dirY = leader.dirZ = 0;
  leader.Advance(scene, &leader);
  EXPECT_FLOAT_EQ(leader.velX, -65.0f);
  EXPECT_FLOAT_EQ(leader.velY, -65.0f);
  EXPECT_FLOAT_EQ(leader.velZ, 65.0f);
}

struct BoxCase {
  const char* name;
  float x, y, z;
  int32_t startDir;  // all three flags before the step
  int32_t dirX, dirY, dirZ;
};

TEST_F(SwarmTest, LeaderOutsideTheBoxTurnsItsAccelerationInwards) {
  // HalfX 213, HalfY 160, HalfZ 160.
  const BoxCase cases[] = {
      {"left of the box", -214, 0, 0, 0, 1, 0, 0},
      {"right of the box", 214, 0, 0, 1, 0, 1, 1},
      {"below the box", 0, -161, 0, 0, 0, 1, 0},
      {"above the box", 0, 161, 0, 1, 1, 0, 1},
      {"behind the box (far)", 0, 0, -161, 1, 1, 1, 0},
      {"in front of the box (near)", 0, 0, 161, 0, 0, 0, 1},
      {"on the faces: still inside", 213, -160, 160, 0, 0, 0, 0},
      {"on the faces: still inside", -213, 160, -160, 1, 1, 1, 1},
      {"outside on all axes", 300, 300, 300, 1, 0, 0, 1},
  };
  scene.FrameSeconds = 0.01f;
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwarmMember leader = QuietLeader();
    Place(leader, c.x, c.y, c.z);
    leader.dirX = leader.dirY = leader.dirZ = c.startDir;
    leader.Advance(scene, &leader);
    EXPECT_EQ(leader.dirX, c.dirX);
    EXPECT_EQ(leader.dirY, c.dirY);
    EXPECT_EQ(leader.dirZ, c.dirZ);
  }
}

TEST_F(SwarmTest, BoxIsJudgedOnLastFramesPositionAfterThisFramesAcceleration) {
  SwarmMember leader = QuietLeader();
  Place(leader, 212, 0, 0);
  leader.velX = 400;
  scene.FrameSeconds = 0.1f;  // this frame carries it to 252, outside
  leader.Advance(scene, &leader);
  EXPECT_FLOAT_EQ(leader.posX, 252.0f);
  EXPECT_EQ(leader.dirX, 1) << "turned only in the next frame";

  leader.Advance(scene, &leader);
  EXPECT_FLOAT_EQ(leader.velX, 400.0f) << "still accelerating outwards (clamped)";
  EXPECT_EQ(leader.dirX, 0);
}

// ---- Followers: retargeting and steering.

struct RetargetCase {
  const char* name;
  int32_t draw;                  // the RandomInt(10) draw
  std::vector<float> distances;  // leader i stands this far away along +x
  int32_t expectedTarget;        // starting from target 4
};

TEST_F(SwarmTest, FollowerRetargetsToTheNearestLeader) {
  const RetargetCase cases[] = {
      {"nearest wins", 0, {500, 300, 100, 200, 400}, 2},
      {"ties keep the lower index", 0, {300, 100, 200, 100, 400}, 1},
      {"largest draw that still gives 0", 3276, {500, 300, 100, 200, 400}, 2},
      {"draw giving 1: no search", 3277, {500, 300, 100, 200, 400}, 4},
      {"all too far: target kept", 0, {3163, 3200, 4000, 5000, 9000}, 4},
  };
  for (const RetargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwarmMember leaders[5];
    for (int i = 0; i < 5; ++i) Place(leaders[i], c.distances[i], 0, 0);
    SwarmMember follower = Follower();
    follower.target = 4;
    MakeNextDraw(c.draw);
    follower.Advance(scene, leaders);
    EXPECT_EQ(follower.target, c.expectedTarget);
  }
}

TEST_F(SwarmTest, SquaredDistanceOfExactlyTenMillionIsTooFar) {
  SwarmMember leaders[5];
  for (int i = 0; i < 5; ++i) Place(leaders[i], 9000, 0, 0);
  Place(leaders[3], 3000, 1000, 0);  // 3000² + 1000² = 10000000
  SwarmMember follower = Follower();
  follower.target = 1;
  MakeNextDraw(0);
  follower.Advance(scene, leaders);
  EXPECT_EQ(follower.target, 1);

  Place(leaders[3], 3000, 999, 0);  // just inside
  MakeNextDraw(0);
  follower.Advance(scene, leaders);
  EXPECT_EQ(follower.target, 3);
}

TEST_F(SwarmTest, FollowerSteersTowardsItsLeaderAndAZeroDifferenceDecelerates) {
  SwarmMember leaders[5];
  Place(leaders[2], 100, 0, -50);  // right, level, farther
  SwarmMember follower = Follower(500, 500);
  follower.target = 2;
  scene.FrameSeconds = 0.1f;
  MakeNextDraw(32767);  // no retarget
  follower.Advance(scene, leaders);
  EXPECT_FLOAT_EQ(follower.velX, 50.0f);
  EXPECT_FLOAT_EQ(follower.velY, -50.0f);
  EXPECT_FLOAT_EQ(follower.velZ, -50.0f);

  // Sitting exactly on its leader, a follower decelerates on every axis.
  SwarmMember onTop = Follower(500, 500);
  onTop.target = 2;
  Place(onTop, 100, 0, -50);
  MakeNextDraw(32767);
  onTop.Advance(scene, leaders);
  EXPECT_FLOAT_EQ(onTop.velX, -50.0f);
  EXPECT_FLOAT_EQ(onTop.velY, -50.0f);
  EXPECT_FLOAT_EQ(onTop.velZ, -50.0f);
}

// a = accel x dt and velocity + a are one expression: evaluated in double, stored once. A
// float product rounded on its own would land one unit in the last place away.
TEST_F(SwarmTest, AccelerationIsEvaluatedInDoubleAndStoredOnce) {
  struct Case {
    const char* name;
    MemberKind kind;
    float accel, dt, velocity;
  };
  const Case cases[] = {
      {"leader", kLeader, 477.77f, 0.0173f, 12.345f},
      {"follower", kFollower, 611.1111f, 0.0173f, 12.345f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float expected =
        static_cast<float>(static_cast<double>(c.velocity) + static_cast<double>(c.accel) * c.dt);
    const float roundedProduct = c.accel * c.dt;
    ASSERT_NE(expected, static_cast<float>(static_cast<double>(c.velocity) + roundedProduct))
        << "the case must tell the two evaluations apart";

    SwarmMember leaders[5];
    Place(leaders[0], 100, 0, 0);  // to the right of a follower at the origin
    SwarmMember m = c.kind == kLeader ? QuietLeader() : Follower();
    m.accel = c.accel;
    m.velX = c.velocity;
    scene.FrameSeconds = c.dt;
    MakeNextDraw(32767);  // no retarget
    m.Advance(scene, c.kind == kLeader ? &m : leaders);
    EXPECT_EQ(m.velX, expected);
  }
}

// ---- Followers: hue.

struct HueCase {
  const char* name;
  float hue, leaderHue, rate, dt, expected;
};

TEST_F(SwarmTest, FollowerHueDriftsTowardsItsLeader) {
  const HueCase cases[] = {
      {"closer than one step: snaps", 0.5f, 0.51f, 0.2f, 0.1f, 0.51f},
      {"below: moves up", 0.3f, 0.5f, 0.2f, 0.1f, 0.32f},
      {"above: moves down", 0.5f, 0.3f, 0.2f, 0.1f, 0.48f},
      {"difference exactly 0.5, above: goes up", 0.75f, 0.25f, 0.2f, 0.1f, 0.77f},
      {"difference exactly 0.5, below: goes down", 0.25f, 0.75f, 0.2f, 0.1f, 0.23f},
      {"wraps across 1", 0.99f, 0.2f, 0.2f, 0.1f, 0.01f},
      {"wraps across 0", 0.01f, 0.8f, 0.2f, 0.1f, 0.99f},
      {"exactly 1.0 is not wrapped", 0.875f, 0.25f, 0.25f, 0.5f, 1.0f},
      {"exactly 0.0 is not wrapped", 0.125f, 0.75f, 0.25f, 0.5f, 0.0f},
      {"no time, no change", 0.3f, 0.5f, 0.2f, 0.0f, 0.3f},
  };
  for (const HueCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwarmMember leaders[5];
    leaders[0].hue = c.leaderHue;
    SwarmMember follower = Follower();
    follower.hue = c.hue;
    scene.HueFollowRate = c.rate;
    scene.FrameSeconds = c.dt;
    MakeNextDraw(32767);
    follower.Advance(scene, leaders);
    EXPECT_NEAR(follower.hue, c.expected, 1e-6);
    if (c.expected == 1.0f || c.expected == 0.0f) {
      EXPECT_EQ(follower.hue, c.expected);
    }
  }
}

TEST_F(SwarmTest, LeaderHueNeverChanges) {
  SwarmMember leader = QuietLeader();
  leader.hue = 0.3f;
  scene.FrameSeconds = 0.5f;
  for (int i = 0; i < 10; ++i) leader.Advance(scene, &leader);
  EXPECT_EQ(leader.hue, 0.3f);
}

// ---- Common tail: clamp, move, turn, stretch, colour.

struct PoseCase {
  const char* name;
  float maxSpeed;
  float vx, vy, vz;  // velocity before the step
  float clampedX, clampedY, clampedZ;
  float stretch;
};

TEST_F(SwarmTest, VelocityIsClampedPerAxisAndStretchesAboveFiveHundred) {
  const PoseCase cases[] = {
      {"at rest: unstretched", 400, 0, 0, 0, 0, 0, 0, 1},
      {"400 along one axis: unstretched", 400, 400, 0, 0, 400, 0, 0, 1},
      {"600 clamped to 400", 400, -600, 0, 0, -400, 0, 0, 1},
      {"600 along one axis", 600, 0, 600, 0, 0, 600, 0, 1.2f},
      {"500 on all three axes", 500, 500, 500, 500, 500, 500, 500, 1.7320508f},
      {"each axis on its own", 500, -700, 300, 900, -500, 300, 500, 1.5362291f},
  };
  scene.FrameSeconds = 0;  // no acceleration, no motion: only the tail acts
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwarmMember leader = QuietLeader();
    leader.maxSpeed = c.maxSpeed;
    leader.velX = c.vx;
    leader.velY = c.vy;
    leader.velZ = c.vz;
    const MemberPose pose = leader.Advance(scene, &leader);
    EXPECT_EQ(leader.velX, c.clampedX);
    EXPECT_EQ(leader.velY, c.clampedY);
    EXPECT_EQ(leader.velZ, c.clampedZ);
    EXPECT_FLOAT_EQ(pose.stretch, c.stretch);
  }
}

TEST_F(SwarmTest, MoveUsesTheClampedVelocity) {
  SwarmMember leader = QuietLeader();
  Place(leader, 10, 20, 30);
  leader.velX = 1000;
  leader.dirX = 1;
  scene.FrameSeconds = 0.5f;
  const MemberPose pose = leader.Advance(scene, &leader);
  EXPECT_FLOAT_EQ(leader.posX, 210.0f);  // 10 + 0.5 x 400
  EXPECT_FLOAT_EQ(pose.posX, leader.posX);
  EXPECT_FLOAT_EQ(pose.posY, leader.posY);
  EXPECT_FLOAT_EQ(pose.posZ, leader.posZ);
}

// Turning the sphere's own z axis by yaw about y and then pitch about x must land it on
// the line of motion.
TEST_F(SwarmTest, YawAndPitchTurnTheSphereOntoItsLineOfMotion) {
  const float velocities[][3] = {
      {400, 0, 0},   {0, 0, -400}, {0, 0, 400},  {-300, 200, 100},
      {50, -20, 80}, {0, 400, 0},  {0, -400, 0}, {-10, -10, -10},
  };
  scene.FrameSeconds = 0;
  for (const auto& v : velocities) {
    SCOPED_TRACE(testing::Message() << v[0] << ", " << v[1] << ", " << v[2]);
    SwarmMember leader = QuietLeader();
    leader.velX = v[0];
    leader.velY = v[1];
    leader.velZ = v[2];
    const MemberPose pose = leader.Advance(scene, &leader);
    const double yaw = pose.yawDegrees / 57.29578, pitch = pose.pitchDegrees / 57.29578;
    // R_y(yaw) R_x(pitch) (0, 0, 1)
    const double ax = std::cos(pitch) * std::sin(yaw);
    const double ay = -std::sin(pitch);
    const double az = std::cos(pitch) * std::cos(yaw);
    const double speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double dot = (ax * v[0] + ay * v[1] + az * v[2]) / speed;
    EXPECT_NEAR(std::fabs(dot), 1.0, 1e-5);
  }
}

// The turn angles go to OpenGL as floats; they must agree with the library's atan2 and
// asin of the same unit vector to within a float's resolution, in every quadrant.
TEST_F(SwarmTest, TurnAnglesAgreeWithTheLibraryInEveryQuadrant) {
  const float speeds[] = {-450.5f, -300, -77.25f, -1e-3f, 0, 2e-4f, 13, 250, 333.3f, 500};
  scene.FrameSeconds = 0;
  for (float vx : speeds) {
    for (float vy : speeds) {
      for (float vz : speeds) {
        SCOPED_TRACE(testing::Message() << vx << ", " << vy << ", " << vz);
        SwarmMember leader = QuietLeader();
        leader.maxSpeed = 500;
        leader.velX = vx;
        leader.velY = vy;
        leader.velZ = vz;
        const MemberPose pose = leader.Advance(scene, &leader);

        float ux = static_cast<float>(0.04 * vx), uy = static_cast<float>(0.04 * vy),
              uz = static_cast<float>(0.04 * vz);
        const double len = std::sqrt(static_cast<double>(ux) * ux + static_cast<double>(uy) * uy +
                                     static_cast<double>(uz) * uz);
        if (len > 0) {
          ux = static_cast<float>(ux / len);
          uy = static_cast<float>(uy / len);
          uz = static_cast<float>(uz / len);
        }
        const double yaw = std::atan2(-static_cast<double>(ux), -static_cast<double>(uz));
        const double pitch = std::asin(static_cast<double>(uy));
        EXPECT_NEAR(pose.yawDegrees, yaw * 57.29578, 3e-5);
        EXPECT_NEAR(pose.pitchDegrees, pitch * 57.29578, 3e-5);
      }
    }
  }
}

TEST_F(SwarmTest, PoseCarriesTheMembersColour) {
  SwarmMember leader = QuietLeader();
  leader.hue = 0.5f;  // cyan
  const MemberPose pose = leader.Advance(scene, &leader);
  EXPECT_EQ(pose.red, 0.0f);
  EXPECT_EQ(pose.green, 1.0f);
  EXPECT_EQ(pose.blue, 1.0f);
  EXPECT_EQ(leader.red, 0.0f);
  EXPECT_EQ(leader.green, 1.0f);
  EXPECT_EQ(leader.blue, 1.0f);
}

TEST_F(SwarmTest, ZeroFrameTimeLeavesPositionsButRecomputesColour) {
  SwarmMember leader = QuietLeader();
  Place(leader, 1, 2, 3);
  leader.velX = 300;
  leader.hue = 0.0f;
  leader.red = leader.green = leader.blue = -1;
  scene.FrameSeconds = 0;
  leader.Advance(scene, &leader);
  EXPECT_EQ(leader.posX, 1.0f);
  EXPECT_EQ(leader.posY, 2.0f);
  EXPECT_EQ(leader.posZ, 3.0f);
  EXPECT_EQ(leader.red, 1.0f);
  EXPECT_EQ(leader.green, 0.0f);
}

}  // namespace
}  // namespace quorvel::test
