// The button's painting without a window: the frame's eight pieces in twips and in
// pixels, the face colours and variants, and the caption's place.
#include "controls/skin_painting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/controls/fake_command_platform.h"

namespace quorvel::controls {
namespace {

std::string Describe(const TwipsRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + ")";
}

TEST(FramePieces, AButtonOfThePicturesOwnSizeShowsTheBandUnscaled) {
  const std::array<FramePiece, 8> pieces = FramePieces(960, 375);
  const TwipsRect expectedDestinations[] = {
      {1, 1, 60, 60},     {60, 1, 840, 60},   {900, 1, 60, 60}, {900, 60, 60, 255},
      {900, 315, 60, 60}, {60, 315, 840, 60}, {1, 315, 60, 60}, {1, 60, 60, 255},
  };
  const TwipsRect expectedSources[] = {
      {0, 0, 60, 60},     {60, 1, 840, 60},   {900, 1, 60, 60}, {900, 60, 60, 255},
      {900, 315, 60, 60}, {60, 315, 840, 60}, {0, 315, 60, 60}, {1, 60, 60, 255},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("piece " + std::to_string(i + 1));
    EXPECT_EQ(pieces[i].destination, expectedDestinations[i]) << Describe(pieces[i].destination);
    EXPECT_EQ(pieces[i].source, expectedSources[i]) << Describe(pieces[i].source);
    EXPECT_EQ(pieces[i].destination.width, pieces[i].source.width) << "nothing scaled";
    EXPECT_EQ(pieces[i].destination.height, pieces[i].source.height) << "nothing scaled";
  }
}

TEST(FramePieces, TheDialogsButtonsStretchOrCompressOnlyTheEdges) {
  const struct {
    int32_t width, height;
    int16_t horizontalEdge, verticalEdge;
  } cases[] = {
      {1035, 375, 915, 255},
      {1095, 375, 975, 255},
      {1875, 375, 1755, 255},
      {435, 315, 315, 195},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::array<FramePiece, 8> pieces = FramePieces(c.width, c.height);
    for (int corner : {0, 2, 4, 6}) {
      EXPECT_EQ(pieces[corner].destination.width, 60);
      EXPECT_EQ(pieces[corner].destination.height, 60);
    }
    EXPECT_EQ(pieces[1].destination.width, c.horizontalEdge);
    EXPECT_EQ(pieces[5].destination.width, c.horizontalEdge);
    EXPECT_EQ(pieces[3].destination.height, c.verticalEdge);
    EXPECT_EQ(pieces[7].destination.height, c.verticalEdge);
    EXPECT_EQ(pieces[2].destination.left, c.width - 60);
    EXPECT_EQ(pieces[4].destination.top, c.height - 60);
    EXPECT_EQ(pieces[1].source.width, 840) << "the source stays the picture's band";
    EXPECT_EQ(pieces[3].source.height, 255);
  }
}

TEST(FramePieces, SizesBeyondTheRoomOfTheTableAreDecidedSafely) {
  // Narrower or lower than the two corners: edges get no length, corners keep their
  // places; beyond 32767 twips the control is clamped, as the button clamps its size.
  const std::array<FramePiece, 8> narrow = FramePieces(100, 90);
  EXPECT_EQ(narrow[1].destination.width, 0);
  EXPECT_EQ(narrow[3].destination.height, 0);
  EXPECT_EQ(narrow[2].destination.left, 40);
  EXPECT_EQ(narrow[4].destination.top, 30);
  const std::array<FramePiece, 8> none = FramePieces(0, 0);
  EXPECT_EQ(none[2].destination.left, -60);

  const std::array<FramePiece, 8> huge = FramePieces(40000, 70000);
  const std::array<FramePiece, 8> largest = FramePieces(32767, 32767);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(huge[i].destination, largest[i].destination) << "piece " << i + 1;
    EXPECT_GE(huge[i].destination.width, 0);
  }
  EXPECT_EQ(largest[2].destination.left, 32707);
}

struct PixelCase {
  const char* name;
  forms::TwipsScale scale;
  int32_t width, height;
  std::array<PixelRect, 8> destinations;
};

TEST(FramePixels, PiecesMeetWithoutGapsAtEveryDensity) {
  const PixelCase cases[] = {
      {"96 dpi, 1035 x 375 (69 x 25 pixels)",
       {15, 15},
       1035,
       375,
       {{{0, 0, 4, 4},
         {4, 0, 61, 4},
         {65, 0, 4, 4},
         {65, 4, 4, 17},
         {65, 21, 4, 4},
         {4, 21, 61, 4},
         {0, 21, 4, 4},
         {0, 4, 4, 17}}}},
      {"96 dpi, 435 x 315 (29 x 21 pixels)",
       {15, 15},
       435,
       315,
       {{{0, 0, 4, 4},
         {4, 0, 21, 4},
         {25, 0, 4, 4},
         {25, 4, 4, 13},
         {25, 17, 4, 4},
         {4, 17, 21, 4},
         {0, 17, 4, 4},
         {0, 4, 4, 13}}}},
      {"144 dpi, 1035 x 375 (104 x 38 pixels)",
       {10, 10},
       1035,
       375,
       {{{0, 0, 6, 6},
         {6, 0, 92, 6},
         {98, 0, 6, 6},
         {98, 6, 6, 26},
         {98, 32, 6, 6},
         {6, 32, 92, 6},
         {0, 32, 6, 6},
         {0, 6, 6, 26}}}},
  };
  const PixelRect sources[] = {
      {0, 0, 4, 4},   {4, 0, 56, 4},  {60, 0, 4, 4}, {60, 4, 4, 17},
      {60, 21, 4, 4}, {4, 21, 56, 4}, {0, 21, 4, 4}, {0, 4, 4, 17},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<FramePiece, 8> pieces = FramePieces(c.width, c.height);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("piece " + std::to_string(i + 1));
      const PixelRect d = DestinationPixels(pieces[i].destination, c.scale);
      const PixelRect e = c.destinations[i];
      EXPECT_EQ(d, e) << d.left << ", " << d.top << ", " << d.width << " x " << d.height;
      EXPECT_EQ(SourcePixels(pieces[i].source), sources[i]) << "the picture's pixels at any density";
    }
  }
}

TEST(Face, ColoursAreReadAsRedGreenBluePairsTimes256) {
  EXPECT_EQ(FaceColourFromText(kLightColourText), (Colour16{0xFF00, 0xFF00, 0xFF00}));
  EXPECT_EQ(FaceColourFromText(kShadeColourText), (Colour16{0xC600, 0xC500, 0xD700}));
  EXPECT_EQ(FaceColourFromText("&H0A0B0c"), (Colour16{0x0A00, 0x0B00, 0x0C00}));
  for (const char* bad : {"", "&HFFFFF", "FFFFFF00", "&HGG0000", "&HFFFFFFF"})
    EXPECT_EQ(FaceColourFromText(bad), Colour16{}) << bad;
}

TEST(DrawSkin, StatesChooseTheFaceAndEveryPaintIsWhole) {
  const Colour16 light = FaceColourFromText(kLightColourText);
  const Colour16 shade = FaceColourFromText(kShadeColourText);
  const struct {
    const char* name;
    bool faceBefore;
    uint8_t state;
    bool faceAfter;
  } cases[] = {
      {"state 1: light on top", true, 1, false},       {"state 3: light on top", true, 3, false},
      {"state 2: shade on top", false, 2, true},       {"state 0 keeps the light face", false, 0, false},
      {"state 0 keeps the shade face", true, 0, true}, {"state 4 keeps the light face", false, 4, false},
      {"state 4 keeps the shade face", true, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeCommandPlatform surface;
    surface.canvasWidth = 69;
    surface.canvasHeight = 25;
    bool face = c.faceBefore;
    DrawSkin(SkinPicture::Disable, c.state, face, surface);
    EXPECT_EQ(face, c.faceAfter);
    EXPECT_EQ(surface.top, c.faceAfter ? shade : light);
    EXPECT_EQ(surface.bottom, c.faceAfter ? light : shade);
    EXPECT_EQ(surface.pieces.size(), 8u);
    EXPECT_EQ(surface.log, (std::vector<std::string>{c.faceAfter ? "Disable/shade" : "Disable/light"}));
  }
}

TEST(DrawSkin, TheCaptionSpansTheWidthAndSitsByTheHeight) {
  const struct {
    int32_t width, height;
    double top;
  } cases[] = {{1035, 375, 80}, {435, 315, 50}, {960, 376, 80.5}, {100, 100, -57.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    test::FakeCommandPlatform surface;
    surface.width = c.width;
    surface.height = c.height;
    bool face = false;
    DrawSkin(SkinPicture::Normal, 1, face, surface);
    EXPECT_DOUBLE_EQ(surface.captionTop, c.top);
    EXPECT_DOUBLE_EQ(surface.captionLeft, 0);
    EXPECT_DOUBLE_EQ(surface.captionWidth, c.width);
  }
}

TEST(DrawSkin, ANarrowButtonDrawsItsCornersAndNoEmptyEdge) {
  test::FakeCommandPlatform surface;
  surface.width = 100;
  surface.height = 375;
  bool face = false;
  DrawSkin(SkinPicture::Normal, 1, face, surface);
  ASSERT_EQ(surface.pieces.size(), 6u) << "four corners and the two vertical edges";
  for (const FramePiece& piece : surface.pieces) EXPECT_GT(piece.destination.width, 0);
}

}  // namespace
}  // namespace quorvel::controls
