// The real scene code rendering real frames headless: what a viewer sees after the swarm
// has flown in, and what happens when the scene could not be built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "renderer/gl_api.h"
#include "renderer/offscreen/offscreen_scene.h"
#include "renderer/random.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"
#include "support/image.h"

// The allocation-failure case asks for an impossible array on purpose; under the address
// sanitizer that must come back as null, as it does without it.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace quorvel::test {
namespace {

Image ToImage(const OffscreenScene& scene) {
  Image image;
  image.width = scene.Width();
  image.height = scene.Height();
  for (const OffscreenPixel& p : scene.ReadPixels()) image.pixels.push_back({p.r, p.g, p.b});
  return image;
}

std::string ArtefactPath(const std::string& name) { return std::string(QUORVEL_BINARY_DIR) + "/" + name; }

class OffscreenSceneTest : public ::testing::Test {
 protected:
  void TearDown() override { scene_.Shutdown(); }
  OffscreenScene scene_;
};

TEST_F(OffscreenSceneTest, SwarmShowsAsLitColouredSpheresOnBlack) {
  ASSERT_TRUE(scene_.Start(/*seed=*/7, 320, 240));
  // The swarm starts at or behind the viewer; give it four seconds to fly in.
  for (int frame = 0; frame < 80; ++frame) scene_.RenderFrame(0.05f);
  const Image image = ToImage(scene_);
  WritePng(image, ArtefactPath("offscreen_scene_test.png"));

  const SceneCensus census = TakeCensus(image);
  const int total = image.width * image.height;
  EXPECT_GT(census.black, total / 3) << "the background is black";
  EXPECT_GT(census.coloured, total / 50) << "spheres cover part of the picture";
  EXPECT_GE(census.hueBuckets, 3) << "the leaders' colour groups differ";

  // Lit, not flat: across the coloured pixels the brightness spans a wide range, from the
  // side facing the light to the side in the ambient light only.
  int brightest = 0, dimmest = 255;
  for (const Rgb& p : image.pixels) {
    const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    if (hi < 32 || hi - lo < 24) continue;
    brightest = std::max(brightest, hi);
    dimmest = std::min(dimmest, hi);
  }
  EXPECT_GE(brightest, 200);
  EXPECT_LE(dimmest, 120);
}

TEST_F(OffscreenSceneTest, SameSeedSameFrame) {
  OffscreenScene other;
  ASSERT_TRUE(scene_.Start(99, 160, 120));
  for (int frame = 0; frame < 40; ++frame) scene_.RenderFrame(0.05f);
  const Image first = ToImage(scene_);
  scene_.Shutdown();
  ASSERT_TRUE(other.Start(99, 160, 120));
  for (int frame = 0; frame < 40; ++frame) other.RenderFrame(0.05f);
  const Image second = ToImage(other);
  ASSERT_EQ(first.pixels.size(), second.pixels.size());
  EXPECT_TRUE(std::equal(first.pixels.begin(), first.pixels.end(), second.pixels.begin(),
                         [](const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }));
}

// Set-up drops 20 draws, then every leader takes its five and every follower its six, in
// index order: the n-th draw after seeding feeds a known member's hue.
TEST(SceneSetUpTest, DrawsAreDroppedThenLeadersThenFollowersInIndexOrder) {
  SceneState scene;
  LoadDefaultSettings(scene.Settings);
  SetUpSceneView(scene, 1024, 768);
  constexpr uint32_t kSeed = 2024;
  SeedSceneRandom(scene, kSeed);
  SwarmMembers members;
  ASSERT_TRUE(CreateMembers(scene, members));

  // The hue is the first draw of a member: RandomFloat(1) of draw number n (1-based).
  auto hueOfDraw = [](int n) {
    RandomGenerator random;
    SeedRandom(random, kSeed);
    for (int i = 1; i < n; ++i) NextRandom(random);
    return RandomFloat(random, 1.0f);
  };
  const int leaders = scene.Settings.leaderCount, followers = scene.Settings.followerCount;
  EXPECT_EQ(members.Leaders[0].hue, hueOfDraw(21));
  EXPECT_EQ(members.Leaders[leaders - 1].hue, hueOfDraw(21 + 5 * (leaders - 1)));
  EXPECT_EQ(members.Followers[0].hue, hueOfDraw(21 + 5 * leaders));
  EXPECT_EQ(members.Followers[followers - 1].hue, hueOfDraw(21 + 5 * leaders + 6 * (followers - 1)));
  RandomGenerator expected;
  SeedRandom(expected, kSeed);
  for (int i = 0; i < 20 + 5 * leaders + 6 * followers; ++i) NextRandom(expected);
  EXPECT_EQ(scene.random.RandomState, expected.RandomState) << "set-up takes no draw beyond the members'";
  DestroyMembers(members);
  EXPECT_FALSE(MembersExist(members));
}

TEST_F(OffscreenSceneTest, NoDrawingAreaMeansNoMembersAndNoFrames) {
  EXPECT_FALSE(scene_.Start(7, 0, 0));
  EXPECT_EQ(scene_.Members().Leaders, nullptr);
  EXPECT_EQ(scene_.Members().Followers, nullptr);
  scene_.RenderFrame(0.05f);  // must not step members that do not exist
  EXPECT_TRUE(scene_.ReadPixels().empty());
}

TEST_F(OffscreenSceneTest, MembersThatCannotBeAllocatedAreNeverStepped) {
  ASSERT_TRUE(scene_.Start(7, 64, 48));
  SceneState impossible = scene_.State();
  impossible.Settings.followerCount = std::numeric_limits<int32_t>::max();
  SwarmMembers members;
  EXPECT_FALSE(CreateMembers(impossible, members));
  EXPECT_FALSE(MembersExist(members));
  EXPECT_EQ(members.Leaders, nullptr) << "leaders alone would be half a swarm";

  // A frame of the failed swarm, in the scene's context.
  impossible.FrameSeconds = 0.05f;
  DrawSceneFrame(impossible, members);
  glFinish();
  const SceneCensus census = TakeCensus(ToImage(scene_));
  EXPECT_EQ(census.black, 64 * 48) << "a cleared, empty frame";
}

}  // namespace
}  // namespace quorvel::test
