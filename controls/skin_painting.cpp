#include "controls/skin_painting.h"

#include <algorithm>

namespace quorvel::controls {
namespace {

constexpr int32_t kBand = 60;                                  // the outer band, 4 pixels
constexpr int32_t kEdgeWidth = kSkinWidthTwips - 2 * kBand;    // 840
constexpr int32_t kEdgeHeight = kSkinHeightTwips - 2 * kBand;  // 255
constexpr int32_t kRight = kSkinWidthTwips - kBand;            // 900
constexpr int32_t kBottom = kSkinHeightTwips - kBand;          // 315

int16_t Twips(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

TwipsRect Rect(int32_t left, int32_t top, int32_t width, int32_t height) {
  // An edge with no room left has no length.
  return TwipsRect{Twips(left), Twips(top), Twips(std::max(width, 0)), Twips(std::max(height, 0))};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

const char* NameOf(SkinPicture picture) {
  switch (picture) {
    case SkinPicture::Normal: return "Normal";
    case SkinPicture::HighLight: return "HighLight";
    case SkinPicture::Pressed: return "Pressed";
    case SkinPicture::Disable: return "Disable";
    case SkinPicture::Selected: return "Selected";
    case SkinPicture::HighLightSelect: return "HighLightSelect";
  }
  return "?";
}

std::array<FramePiece, 8> FramePieces(int32_t widthTwips, int32_t heightTwips) {
  const int32_t w = std::clamp<int32_t>(widthTwips, 0, kMaxControlTwips);
  const int32_t h = std::clamp<int32_t>(heightTwips, 0, kMaxControlTwips);
  // The 1s lie within the first pixel row or column: they land where 0 would.
  return {{
      {Rect(1, 1, kBand, kBand), Rect(0, 0, kBand, kBand)},
      {Rect(kBand, 1, w - 2 * kBand, kBand), Rect(kBand, 1, kEdgeWidth, kBand)},
      {Rect(w - kBand, 1, kBand, kBand), Rect(kRight, 1, kBand, kBand)},
      {Rect(w - kBand, kBand, kBand, h - 2 * kBand), Rect(kRight, kBand, kBand, kEdgeHeight)},
      {Rect(w - kBand, h - kBand, kBand, kBand), Rect(kRight, kBottom, kBand, kBand)},
      {Rect(kBand, h - kBand, w - 2 * kBand, kBand), Rect(kBand, kBottom, kEdgeWidth, kBand)},
      {Rect(1, h - kBand, kBand, kBand), Rect(0, kBottom, kBand, kBand)},
      {Rect(1, kBand, kBand, h - 2 * kBand), Rect(1, kBand, kBand, kEdgeHeight)},
  }};
}

PixelRect DestinationPixels(const TwipsRect& twips, const forms::TwipsScale& scale) {
  const int left = scale.TwipsToPixelsX(twips.left), top = scale.TwipsToPixelsY(twips.top);
  return PixelRect{left, top, scale.TwipsToPixelsX(twips.left + twips.width) - left,
                   scale.TwipsToPixelsY(twips.top + twips.height) - top};
}

PixelRect SourcePixels(const TwipsRect& twips) {
  // The pictures' own pixels, 15 twips each: 96 dpi whatever the screen.
  static const forms::TwipsScale kPictureScale = forms::TwipsScale::FromDotsPerInch(96, 96);
  return DestinationPixels(twips, kPictureScale);
}

Colour16 FaceColourFromText(std::string_view text) {
  if (text.size() != 8 || text.substr(0, 2) != "&H") return Colour16{};
  uint16_t channels[3] = {};
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(text[2 + 2 * i]), low = HexDigit(text[3 + 2 * i]);
    if (high < 0 || low < 0) return Colour16{};
    channels[i] = static_cast<uint16_t>((high * 16 + low) * 256);
  }
  return Colour16{channels[0], channels[1], channels[2]};
}

void PaintFace(bool highlightFace, SkinSurface& surface) {
  // Read once: the face is painted on every hover.
  static const Colour16 light = FaceColourFromText(kLightColourText);
  static const Colour16 shade = FaceColourFromText(kShadeColourText);
  const Colour16 top = highlightFace ? shade : light;
  const Colour16 bottom = highlightFace ? light : shade;
  surface.GradientFill(0, 0, top, surface.CanvasWidthPixels() - 1, surface.CanvasHeightPixels() - 1, bottom);
}

void DrawSkin(SkinPicture picture, uint8_t state, bool& highlightFace, SkinSurface& surface) {
  // States 0 and 4 keep the face of the previous paint: how state 4 was entered shows.
  if (state == 1 || state == 3) highlightFace = false;
  if (state == 2) highlightFace = true;
  const int32_t w = surface.WidthTwips();
  const int32_t h = surface.HeightTwips();
  surface.Clear();
  PaintFace(highlightFace, surface);
  for (const FramePiece& piece : FramePieces(w, h)) {
    if (piece.destination.width > 0 && piece.destination.height > 0) surface.CopyPiece(picture, piece);
  }
  surface.RequestRepaint();
  surface.PlaceCaption((h - kCaptionHeightTwips - 20) / 2.0, 0, w);
}

}  // namespace quorvel::controls
