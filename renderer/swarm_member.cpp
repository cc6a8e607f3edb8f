#include "renderer/swarm_member.h"

#include <algorithm>
#include <cmath>

#include "renderer/hsv_to_rgb.h"
#include "renderer/random.h"
#include "renderer/scene_state.h"

namespace quorvel {

namespace {

constexpr double kDegreesPerRadian = 57.29578;
// A follower looks for a new leader when RandomInt(10) draws 0, about one frame in ten,
// and only leaders nearer than this squared distance count.
constexpr int32_t kRetargetDraw = 10;
constexpr double kFarthestSquaredDistance = 10000000.0;

float Stored(double x) { return static_cast<float>(x); }

// dir = 1 accelerates towards +axis; `reversed` flips the sense (the depth axis, where
// dir = 1 means away from the viewer).
void Accelerate(float& velocity, int32_t dir, double a, bool reversed = false) {
  const bool towardsPlus = (dir == 1) != reversed;
  velocity = Stored(towardsPlus ? velocity + a : velocity - a);
}

void Toggle(int32_t& flag) { flag = flag == 0 ? 1 : 0; }

// atan2 for the turn angles handed to OpenGL as floats: a polynomial in (min/max)² good to
// 2e-9 radians, far below a float's resolution in degrees, where the library's correctly
// rounded atan2 would be the larger part of a member's whole step.
double TurnAtan2(double y, double x) {
  constexpr double kHalfPi = 1.5707963267948966, kPi = 3.141592653589793;
  // atan(a) / a as a polynomial in a², fitted on a in [0, 1].
  constexpr double kAtan[] = {0.9999999975460188,    -0.3333328229550622,   0.19998230640305684,
                              -0.14261573679833414,  0.10940198963346814,   -0.08372063943451054,
                              0.0574635577738104,    -0.030717508831021405, 0.0106807194067369,
                              -0.0017437011349829845};
  const double ax = std::fabs(x), ay = std::fabs(y);
  const double larger = std::max(ax, ay);
  if (larger == 0) return std::atan2(y, x);  // at rest: the signed-zero cases as defined
  const double a = std::min(ax, ay) / larger;
  // Estrin's scheme: short dependency chains, so the processor overlaps the terms.
  const double s = a * a, s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
  const double polynomial = (kAtan[0] + kAtan[1] * s) + s2 * (kAtan[2] + kAtan[3] * s) +
                            s4 * ((kAtan[4] + kAtan[5] * s) + s2 * (kAtan[6] + kAtan[7] * s)) +
                            s8 * (kAtan[8] + kAtan[9] * s);
  double angle = a * polynomial;
  if (ay > ax) angle = kHalfPi - angle;
  if (x < 0) angle = kPi - angle;
  return std::copysign(angle, y);
}

// asin for the pitch, to the same accuracy: the Taylor series of asin(x) / x in x² for
// |x| <= 0.5, and asin(x) = pi/2 - 2 asin(sqrt((1 - x) / 2)) above. It needs no division,
// which keeps the pitch off the longest chain of a member's step.
double TurnAsin(double sine) {
  constexpr double kHalfPi = 1.5707963267948966;
  // (2k)! / (4^k (k!)^2 (2k + 1)); fourteen terms leave an error below 1e-10 at x = 0.5.
  constexpr double kAsin[] = {1.0,
                              0.16666666666666666,
                              0.075,
                              0.044642857142857144,
                              0.030381944444444444,
                              0.022372159090909092,
                              0.017352764423076924,
                              0.01396484375,
                              0.011551800896139705,
                              0.009761609529194078,
                              0.008390335809616815,
                              0.0073125258735988454,
                              0.006447210311889649,
                              0.005740037670841924};
  const double a = std::fabs(sine);
  const bool steep = a > 0.5;
  const double x = steep ? std::sqrt((1 - a) * 0.5) : a;
  const double t = x * x, t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
  const double series = ((kAsin[0] + kAsin[1] * t) + t2 * (kAsin[2] + kAsin[3] * t)) +
                        t4 * ((kAsin[4] + kAsin[5] * t) + t2 * (kAsin[6] + kAsin[7] * t)) +
                        t8 * (((kAsin[8] + kAsin[9] * t) + t2 * (kAsin[10] + kAsin[11] * t)) +
                              t4 * (kAsin[12] + kAsin[13] * t));
  const double angle = x * series;
  return std::copysign(steep ? kHalfPi - 2 * angle : angle, sine);
}

}  // namespace

void SwarmMember::InitLeader(SceneState& scene) {
  RandomGenerator& random = scene.random;
  const int32_t halfX = scene.HalfX, halfY = scene.HalfY;
  const float twiceHalfX = static_cast<float>(2 * halfX);
  kind = kLeader;
  hue = RandomFloat(random, 1.0f);
  saturation = 1.0f;
  value = 1.0f;
  posX = Stored(static_cast<double>(RandomFloat(random, twiceHalfX)) - halfX);
  posY = Stored(static_cast<double>(RandomFloat(random, static_cast<float>(2 * halfY))) - halfY);
  // Depth is drawn from HalfX: every leader starts at or behind the viewer and flies in.
  posZ = Stored(static_cast<double>(RandomFloat(random, twiceHalfX)) + 2.0 * halfX);
  velX = velY = velZ = 0;
  dirX = dirY = dirZ = 1;
  maxSpeed = static_cast<float>(scene.Settings.speedUnit * 8);
  accel = static_cast<float>(scene.Settings.speedUnit * 13);
  flipInterval = Stored(static_cast<double>(RandomFloat(random, 4.0f)) + 0.05);
  flipTimer = 1.0f;
}

void SwarmMember::InitFollower(SceneState& scene) {
  RandomGenerator& random = scene.random;
  const int32_t halfX = scene.HalfX, halfY = scene.HalfY, speedUnit = scene.Settings.speedUnit;
  kind = kFollower;
  hue = RandomFloat(random, 1.0f);
  saturation = 1.0f;
  value = 1.0f;
  posX = Stored(static_cast<double>(RandomFloat(random, static_cast<float>(2 * halfX))) - halfX);
  posY = Stored(static_cast<double>(RandomFloat(random, static_cast<float>(2 * halfY))) - halfY);
  posZ = Stored(static_cast<double>(RandomFloat(random, static_cast<float>(5 * halfX))) + 2.0 * halfX);
  velX = velY = velZ = 0;
  dirX = dirY = dirZ = 0;
  maxSpeed = Stored((static_cast<double>(RandomFloat(random, 6.0f)) + 4.0) * speedUnit);
  accel = Stored((static_cast<double>(RandomFloat(random, 4.0f)) + 9.0) * speedUnit);
  target = 0;
}

MemberPose SwarmMember::Advance(SceneState& scene, const SwarmMember* leaders) {
  if (kind == kLeader) {
    FlipAndTurnBack(scene);
  } else {
    ChaseLeader(scene, leaders);
  }
  return MoveAndPose(scene);
}

void SwarmMember::FlipAndTurnBack(SceneState& scene) {
  const double dt = scene.FrameSeconds;

  // At most one flip draw per frame, however long the frame was.
  flipTimer = Stored(flipTimer - dt);
  if (flipTimer <= 0) {
    for (int32_t* flag : {&dirX, &dirY, &dirZ}) {
      if (RandomInt(scene.random, 2) != 0) Toggle(*flag);
    }
    flipTimer = RandomFloat(scene.random, flipInterval);
  }

  const double a = accel * dt;
  Accelerate(velX, dirX, a);
  Accelerate(velY, dirY, a);
  Accelerate(velZ, dirZ, a, /*reversed=*/true);

  // The box is soft: judged on last frame's position, a leader outside only has its
  // acceleration turned inwards, so it overshoots and swings back.
  if (posX < -scene.HalfX) dirX = 1;
  if (posX > scene.HalfX) dirX = 0;
  if (posY < -scene.HalfY) dirY = 1;
  if (posY > scene.HalfY) dirY = 0;
  if (posZ < -scene.HalfZ) dirZ = 0;
  if (posZ > scene.HalfZ) dirZ = 1;
}

void SwarmMember::ChaseLeader(SceneState& scene, const SwarmMember* leaders) {
  if (RandomInt(scene.random, kRetargetDraw) == 0) RetargetToNearest(scene, leaders);

  const SwarmMember& leader = leaders[target];
  const double a = static_cast<double>(accel) * scene.FrameSeconds;
  // No damping: a difference of exactly 0 decelerates too, so followers swing around.
  Accelerate(velX, leader.posX - posX > 0 ? 1 : 0, a);
  Accelerate(velY, leader.posY - posY > 0 ? 1 : 0, a);
  Accelerate(velZ, leader.posZ - posZ > 0 ? 1 : 0, a);

  FollowHue(scene, leader.hue);
}

void SwarmMember::RetargetToNearest(const SceneState& scene, const SwarmMember* leaders) {
  double best = kFarthestSquaredDistance;
  for (int32_t i = 0; i < scene.Settings.leaderCount; ++i) {
    const double dx = static_cast<double>(leaders[i].posX) - posX;
    const double dy = static_cast<double>(leaders[i].posY) - posY;
    const double dz = static_cast<double>(leaders[i].posZ) - posZ;
    const double d = dx * dx + dy * dy + dz * dz;
    if (d < best) {  // ties keep the lower index
      best = d;
      target = i;
    }
  }
}

void SwarmMember::FollowHue(const SceneState& scene, float leaderHue) {
  const double step = static_cast<double>(scene.HueFollowRate) * scene.FrameSeconds;
  const double diff = std::fabs(static_cast<double>(hue) - leaderHue);
  if (diff < step) {
    hue = leaderHue;
  } else if (diff < 0.5) {
    hue = Stored(hue > leaderHue ? hue - step : hue + step);
  } else {
    // The shorter way runs across 0 and 1.
    hue = Stored(hue > leaderHue ? hue + step : hue - step);
    if (hue > 1.0f) hue = Stored(hue - 1.0);
    if (hue < 0.0f) hue = Stored(hue + 1.0);
  }
}

void SwarmMember::LimitSpeedAndMove(double dt) {
  // The limit is per axis, so a diagonal mover can reach sqrt(3) x maxSpeed.
  velX = std::clamp(velX, -maxSpeed, maxSpeed);
  velY = std::clamp(velY, -maxSpeed, maxSpeed);
  velZ = std::clamp(velZ, -maxSpeed, maxSpeed);

  posX = Stored(posX + dt * velX);
  posY = Stored(posY + dt * velY);
  posZ = Stored(posZ + dt * velZ);
}

MemberPose SwarmMember::MoveAndPose(const SceneState& scene) {
  LimitSpeedAndMove(scene.FrameSeconds);

  // u = 0.04 x velocity in single precision; the sphere is stretched by 0.05 |u|, that is
  // 0.002 x speed, once that exceeds 1 (above 500 units per second).
  const float ux = Stored(0.04 * velX), uy = Stored(0.04 * velY), uz = Stored(0.04 * velZ);
  const double q = static_cast<double>(ux) * ux + static_cast<double>(uy) * uy + static_cast<double>(uz) * uz;
  double stretch = 0;
  float unitY = 0;  // u.y of the unit vector along the motion; 0 at rest
  if (q > 0) {
    const double len = std::sqrt(q);
    unitY = Stored(uy / len);
    stretch = 0.05 * len;
  }
  if (stretch < 1) stretch = 1;

  HsvToRgb(hue, saturation, value, &red, &green, &blue);

  MemberPose pose;
  pose.red = red;
  pose.green = green;
  pose.blue = blue;
  pose.posX = posX;
  pose.posY = posY;
  pose.posZ = posZ;
  // The two turns that bring the sphere's own z axis onto the line of motion: yaw =
  // atan2(-u.x, -u.z), which does not care for the length of u, and pitch = asin of the
  // unit vector's y. At rest: yaw -180, pitch 0.
  pose.yawDegrees = Stored(TurnAtan2(-static_cast<double>(ux), -static_cast<double>(uz)) * kDegreesPerRadian);
  pose.pitchDegrees = Stored(TurnAsin(unitY) * kDegreesPerRadian);
  pose.stretch = Stored(stretch);
  return pose;
}

}  // namespace quorvel
