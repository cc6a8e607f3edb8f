// Whole swarms replayed for several seeds and frame-time schedules, each reduced to a
// digest of every member's state at a few frames. The digests are fixed below, so every
// build (native, under sanitizers, and the 64-bit and 32-bit Windows programs' code under
// Wine) must give the same states bit for bit; the 32-bit one computes on the x87 unit.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#endif

#include "renderer/random.h"
#include "renderer/scene_state.h"
#include "renderer/swarm_member.h"

namespace quorvel::test {
namespace {

// FNV-1a over the bits of every field of every member, and the generator's state.
class Digest {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
  }
  template <typename T>
  void AddField(const T& field) {
    static_assert(sizeof(T) == 4, "the member's fields are 32 bits wide");
    Add(&field, sizeof field);
  }
  void AddMember(const SwarmMember& m) {
    for (const int32_t* i : {&m.kind, &m.dirX, &m.dirY, &m.dirZ, &m.target}) AddField(*i);
    for (const float* f :
         {&m.hue, &m.saturation, &m.value, &m.red, &m.green, &m.blue, &m.posX, &m.posY, &m.posZ, &m.velX,
          &m.velY, &m.velZ, &m.maxSpeed, &m.accel, &m.flipInterval, &m.flipTimer})
      AddField(*f);
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

// Milliseconds the frame timer advances before each frame.
using Schedule = uint32_t (*)(int frame);

// A steady 60 frames a second, as a millisecond timer shows it: 16, 17, 17, ...
uint32_t Steady(int frame) { return frame % 3 == 0 ? 16 : 17; }

// An uneven machine: 1 to 50 ms, a first frame of 0, and a pause of three seconds.
uint32_t Uneven(int frame) {
  if (frame == 0) return 0;
  if (frame == 300) return 3000;
  return 1 + static_cast<uint32_t>(frame * 2654435761u >> 16) % 50;
}

uint32_t TimerNow = 0;
uint32_t ReadTimer() { return TimerNow; }

struct ReplayCase {
  const char* name;
  uint32_t seed;
  Schedule schedule;
  uint64_t digests[4];  // after frames 1, 10, 100 and 600
};

constexpr int kCheckpoints[] = {1, 10, 100, 600};

// One swarm with a scene of its own, set up as a window's scene is and stepped frame by
// frame on its own timer.
class ReplayedSwarm {
 public:
  ReplayedSwarm(uint32_t seed, Schedule schedule) : schedule_(schedule) {
    LoadDefaultSettings(scene_.Settings);
    SetWorldBox(scene_, 1024, 768);
    scene_.HueFollowRate = static_cast<float>(scene_.Settings.hueRate * static_cast<double>(0.01f));
    SeedRandom(scene_.random, seed);
    for (int i = 0; i < 20; ++i) NextRandom(scene_.random);
    leaders_.resize(scene_.Settings.leaderCount);
    followers_.resize(scene_.Settings.followerCount);
    for (SwarmMember& m : leaders_) m.InitLeader(scene_);
    for (SwarmMember& m : followers_) m.InitFollower(scene_);
  }

  // Steps every member once; at a checkpoint, adds the digest of the swarm to `digests`.
  void Frame(std::vector<uint64_t>& digests) {
    timerNow_ += schedule_(frame_);
    TimerNow = timerNow_;
    TickFrameClock(scene_, ReadTimer);
    for (SwarmMember& m : leaders_) m.Advance(scene_, leaders_.data());
    for (SwarmMember& m : followers_) m.Advance(scene_, leaders_.data());
    ++frame_;
    for (int checkpoint : kCheckpoints) {
      if (frame_ == checkpoint) digests.push_back(Digested());
    }
  }

 private:
  uint64_t Digested() const {
    Digest digest;
    for (const SwarmMember& m : leaders_) digest.AddMember(m);
    for (const SwarmMember& m : followers_) digest.AddMember(m);
    digest.AddField(scene_.random.RandomState);
    return digest.Value();
  }

  SceneState scene_;
  Schedule schedule_;
  std::vector<SwarmMember> leaders_, followers_;
  uint32_t timerNow_ = 1000;
  int frame_ = 0;
};

void ExpectDigests(const std::vector<uint64_t>& digests, const ReplayCase& c) {
  ASSERT_EQ(digests.size(), std::size(c.digests));
  for (size_t i = 0; i < digests.size(); ++i) {
    EXPECT_TRUE(digests[i] == c.digests[i]) << "after frame " << kCheckpoints[i] << ": digest " << std::hex
                                            << std::showbase << digests[i] << ", expected " << c.digests[i];
  }
}

const ReplayCase kCases[] = {
    {"seed 1, steady",
     1,
     Steady,
     {0x4d96f277344417fcull, 0xc02ded2deb46ab70ull, 0x8d1fa4b10cf4b953ull, 0xfb2d330a89ea9bb3ull}},
    {"seed 1, uneven",
     1,
     Uneven,
     {0x4d96f277344417fcull, 0x9b2ca16261573d73ull, 0xf80a83ce44c8b1c0ull, 0x62363aa4c72c53bbull}},
    {"seed 12345, steady",
     12345,
     Steady,
     {0x2e15d94349d19d57ull, 0xae076f8d05e42924ull, 0x1914c591fdee805bull, 0xe8e7a26973377ac9ull}},
    {"seed 1700000000, uneven",
     1700000000u,
     Uneven,
     {0x09146eede4eac284ull, 0x84863a907a5e71b4ull, 0x555cc4a5a29fa0d1ull, 0x85aa46cec1c8cac6ull}},
    {"seed 4294967295, steady",
     4294967295u,
     Steady,
     {0x5e66ad7acc6f1828ull, 0xf53248336d65e21aull, 0x44a0df973c590951ull, 0x0d19f776990e296cull}},
    {"seed 2, uneven",
     2,
     Uneven,
     {0x9fde78ab86f08951ull, 0x4c96b8534fd12f00ull, 0x9c16fc7ba6d4e6a4ull, 0xfc74a4e3fcf8e5bfull}},
};

TEST(SwarmReplay, EveryBuildGivesTheSameStatesBitForBit) {
#if defined(_WIN32) && defined(__i386__)
  // The x87 unit gives SSE2's results only at 53-bit precision, which the start-up code
  // of these programs sets (as in Quorvel.dll).
  ASSERT_EQ(_control87(0, 0) & _MCW_PC, static_cast<unsigned>(_PC_53))
      << "the process does not compute at 53-bit precision";
#endif
  for (const ReplayCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ReplayedSwarm swarm(c.seed, c.schedule);
    std::vector<uint64_t> digests;
    for (int frame = 0; frame < kCheckpoints[3]; ++frame) swarm.Frame(digests);
    ExpectDigests(digests, c);
  }
}

// Every scene has its own settings, clock and generator: two swarms stepped in turn, frame
// by frame, end exactly as each does alone.
TEST(SwarmReplay, ScenesSteppedInTurnDoNotDisturbEachOther) {
  const ReplayCase& first = kCases[1];   // seed 1, uneven
  const ReplayCase& second = kCases[4];  // seed 4294967295, steady
  ReplayedSwarm a(first.seed, first.schedule), b(second.seed, second.schedule);
  std::vector<uint64_t> digestsA, digestsB;
  for (int frame = 0; frame < kCheckpoints[3]; ++frame) {
    a.Frame(digestsA);
    b.Frame(digestsB);
  }
  {
    SCOPED_TRACE(first.name);
    ExpectDigests(digestsA, first);
  }
  {
    SCOPED_TRACE(second.name);
    ExpectDigests(digestsB, second);
  }
}

}  // namespace
}  // namespace quorvel::test
