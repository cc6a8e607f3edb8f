#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "renderer/pixel_format.h"
#include "renderer/scene_state.h"

namespace quorvel::test {
namespace {

// ---- World box.

struct BoxCase {
  int32_t width, height;
  int32_t halfX, halfY, halfZ;
  float aspect;
};

TEST(WorldBoxTest, ShorterAxisGets160AndTheLongerOneScalesWithTheAspect) {
  const BoxCase cases[] = {
      {1024, 768, 213, 160, 160, 1.3333334f},
      {1280, 1024, 200, 160, 160, 1.25f},
      {768, 1024, 160, 213, 160, 0.75f},  // portrait
      {600, 600, 160, 160, 160, 1.0f},    // square
      {1920, 1080, 284, 160, 160, 1.7777778f},
      {152, 112, 217, 160, 160, 1.3571428f},
      {0, 0, 160, 160, 160, 1.0f},  // no area: treated as one pixel, no division by 0
      {800, 0, 128000, 160, 160, 800.0f},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    SceneState scene;
    SetWorldBox(scene, c.width, c.height);
    EXPECT_EQ(scene.HalfX, c.halfX);
    EXPECT_EQ(scene.HalfY, c.halfY);
    EXPECT_EQ(scene.HalfZ, c.halfZ);
    EXPECT_FLOAT_EQ(scene.SceneAspect, c.aspect);
  }
}

TEST(SettingsTest, DefaultsAreTheFixedRendererValues) {
  RendererSettings settings;
  LoadDefaultSettings(settings);
  EXPECT_EQ(settings.leaderCount, 5);
  EXPECT_EQ(settings.followerCount, 1000);
  EXPECT_EQ(settings.sphereSize, 25);
  EXPECT_EQ(settings.sphereDetail, 10);
  EXPECT_EQ(settings.speedUnit, 50);
  EXPECT_EQ(settings.hueRate, 20);
}

// ---- Pixel format.

constexpr uint32_t kUsable = pfd::kSupportOpenGL | pfd::kDrawToWindow | pfd::kDoubleBuffer;

struct ScoreCase {
  const char* name;
  PixelFormatTraits format;
  int32_t score;
};

TEST(PixelFormatTest, ScoresFavourHardwareThenDepthThenColour) {
  const ScoreCase cases[] = {
      {"hardware 16/16", {kUsable, pfd::kTypeRgba, 16, 16}, 2048},
      {"hardware 24/24", {kUsable, pfd::kTypeRgba, 24, 24}, 2068},
      {"hardware 32/24", {kUsable, pfd::kTypeRgba, 32, 24}, 2072},
      {"hardware 16/32", {kUsable, pfd::kTypeRgba, 16, 32}, 2080},
      {"accelerated 32/24",
       {kUsable | pfd::kGenericFormat | pfd::kGenericAccelerated, pfd::kTypeRgba, 32, 24},
       1072},
      {"software 32/24", {kUsable | pfd::kGenericFormat, pfd::kTypeRgba, 32, 24}, 72},
      {"17 colour bits: the half truncates towards zero", {kUsable, pfd::kTypeRgba, 17, 16}, 2049},
      {"extra flags do not matter", {kUsable | 0x00008000u, pfd::kTypeRgba, 16, 16}, 2048},
      {"single-buffered", {pfd::kSupportOpenGL | pfd::kDrawToWindow, pfd::kTypeRgba, 32, 24}, -1},
      {"no OpenGL", {pfd::kDrawToWindow | pfd::kDoubleBuffer, pfd::kTypeRgba, 32, 24}, -1},
      {"not for windows", {pfd::kSupportOpenGL | pfd::kDoubleBuffer, pfd::kTypeRgba, 32, 24}, -1},
      {"colour index", {kUsable, 1, 8, 16}, -1},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScorePixelFormat(c.format), c.score);
  }
}

struct PickCase {
  const char* name;
  std::vector<PixelFormatTraits> formats;  // index 1 first
  int32_t chosen;
};

TEST(PixelFormatTest, PicksTheBestScoreAndTheLowerIndexAmongEquals) {
  const PixelFormatTraits software{kUsable | pfd::kGenericFormat, pfd::kTypeRgba, 32, 24};
  const PixelFormatTraits hardware{kUsable, pfd::kTypeRgba, 32, 24};
  const PixelFormatTraits deeper{kUsable, pfd::kTypeRgba, 16, 32};
  const PixelFormatTraits single{pfd::kSupportOpenGL | pfd::kDrawToWindow, pfd::kTypeRgba, 32, 32};
  const PickCase cases[] = {
      {"no formats", {}, 0},
      {"none usable: fall back", {single, single}, 0},
      {"hardware beats software", {software, hardware, software}, 2},
      {"more depth wins", {hardware, deeper, hardware}, 2},
      {"equal scores keep the first", {single, hardware, hardware}, 2},
      {"the only usable one, last", {single, single, single, software}, 4},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> asked;
    const int32_t chosen = PickPixelFormat([&](int32_t index, PixelFormatTraits& format) {
      asked.push_back(index);
      if (index < 1 || index > static_cast<int32_t>(c.formats.size())) return false;
      format = c.formats[static_cast<size_t>(index) - 1];
      return true;
    });
    EXPECT_EQ(chosen, c.chosen);
    // Every format is looked at once, from 1, until the first index past the last.
    ASSERT_EQ(asked.size(), c.formats.size() + 1);
    for (size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i], static_cast<int32_t>(i + 1));
  }
}

// ---- Frame clock.

// A timer that returns the given readings one after another.
std::vector<uint32_t> Readings;
size_t NextReading = 0;
uint32_t ScriptedTimer() { return Readings.at(NextReading++); }

struct ClockCase {
  const char* name;
  std::vector<uint32_t> readings;   // two for the first frame, one per later frame
  std::vector<float> frameSeconds;  // FrameSeconds after each frame
};

TEST(FrameClockTest, MeasuresTheTimeBetweenFrames) {
  const ClockCase cases[] = {
      {"first frame gets 0", {5000, 5000}, {0}},
      {"first frame across a tick", {5000, 5001}, {0.001f}},
      {"ordinary frames", {100, 100, 116, 150}, {0, 0.016f, 0.034f}},
      {"same millisecond: 0, frame still drawn", {100, 100, 120, 120}, {0, 0.02f, 0}},
      {"wrap keeps the previous value",
       {0xFFFFFF00u, 0xFFFFFF00u, 0xFFFFFF10u, 0x00000010u, 0x00000030u},
       {0, 0.016f, 0.016f, 0.032f}},
      {"no upper limit after a pause", {0, 0, 600000}, {0, 600.0f}},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    Readings = c.readings;
    NextReading = 0;
    SceneState scene;
    for (float expected : c.frameSeconds) {
      TickFrameClock(scene, &ScriptedTimer);
      EXPECT_FLOAT_EQ(scene.FrameSeconds, expected);
    }
    EXPECT_EQ(NextReading, c.readings.size());
    EXPECT_EQ(scene.LastFrameTime, c.readings.back());
  }
}

}  // namespace
}  // namespace quorvel::test
