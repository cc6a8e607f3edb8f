// How the skinned button paints itself: a face with a vertical two-colour gradient, then
// a frame of eight pieces cut from one of six skin pictures (the corners copied as they
// are, the edges stretched or compressed along their length), then the caption placed
// over the middle. Everything is decided here; SkinSurface carries it out on the
// control's persistent canvas.
//
// Sizes: positions and lengths are twips, held as 16-bit values. A control is at most
// 32767 twips wide or high (the button clamps larger sizes), so every value fits. A
// control narrower or lower than 120 twips leaves no room for an edge: that edge has
// length 0 and is not drawn, while the corners keep their places and may overlap.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "forms/twips.h"

namespace quorvel::controls {

// The six skin pictures.
enum class SkinPicture : uint8_t { Normal, HighLight, Pressed, Disable, Selected, HighLightSelect };
const char* NameOf(SkinPicture picture);

// A skin picture is 64 x 25 pixels, 960 x 375 twips; its outer band is 60 twips wide.
constexpr int32_t kSkinWidthTwips = 960;
constexpr int32_t kSkinHeightTwips = 375;
constexpr int32_t kSkinTwipsPerPixel = 15;
constexpr int32_t kMaxControlTwips = 32767;
// The caption element keeps this height whatever the control's size.
constexpr int32_t kCaptionHeightTwips = 195;

struct TwipsRect {
  int16_t left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const TwipsRect& a, const TwipsRect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  }
};

struct FramePiece {
  TwipsRect destination;  // on the control's canvas
  TwipsRect source;       // in the skin picture
};

// The eight pieces in drawing order: top-left corner, top edge, top-right corner, right
// edge, bottom-right corner, bottom edge, bottom-left corner, left edge.
std::array<FramePiece, 8> FramePieces(int32_t widthTwips, int32_t heightTwips);

// A rectangle in pixels. Each edge is converted on its own, so neighbouring pieces meet
// without gaps or overlaps whatever the screen's density.
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
  }
};
// Where a piece lands on the canvas, at the screen's density.
PixelRect DestinationPixels(const TwipsRect& twips, const forms::TwipsScale& scale);
// Where a piece lies in its picture, whose pixels are 15 twips whatever the screen.
PixelRect SourcePixels(const TwipsRect& twips);

// A colour as the gradient call takes it: 16 bits a channel, each 8-bit value times 256.
struct Colour16 {
  uint16_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Colour16& a, const Colour16& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  }
};

// The face's two colours as the program writes them. Their six hexadecimal digits are
// red, green and blue pairs in that order (not the platform's blue-green-red numbers).
constexpr char kLightColourText[] = "&HFFFFFF";
constexpr char kShadeColourText[] = "&HC6C5D7";
// The colour that such a text names; black for a text that is not of that form.
Colour16 FaceColourFromText(std::string_view text);

// What DrawSkin needs of the control's canvas and caption.
class SkinSurface {
 public:
  virtual ~SkinSurface() = default;
  virtual int32_t WidthTwips() const = 0;
  virtual int32_t HeightTwips() const = 0;
  virtual int CanvasWidthPixels() const = 0;
  virtual int CanvasHeightPixels() const = 0;
  // Fills the canvas with the control's background colour.
  virtual void Clear() = 0;
  // GradientFill in vertical rectangle mode over the rectangle spanning the two vertices.
  virtual void GradientFill(int x0, int y0, Colour16 top, int x1, int y1, Colour16 bottom) = 0;
  // Copies one frame piece of a skin picture onto the canvas, scaling where sizes differ.
  virtual void CopyPiece(SkinPicture picture, const FramePiece& piece) = 0;
  // Asks for the canvas to be shown on the screen: the window paints it when it next can.
  virtual void RequestRepaint() = 0;
  virtual void PlaceCaption(double topTwips, double leftTwips, double widthTwips) = 0;
};

// Repaints the whole control with `picture`. `state` is the button's state (0 not yet
// initialised, 1 normal, 2 hovered, 3 focused, 4 focused and hovered); `highlightFace`
// is the face variant of the last paint (false: light at the top), updated here.
void DrawSkin(SkinPicture picture, uint8_t state, bool& highlightFace, SkinSurface& surface);

// Fills the canvas with the face gradient of the given variant.
void PaintFace(bool highlightFace, SkinSurface& surface);

}  // namespace quorvel::controls
