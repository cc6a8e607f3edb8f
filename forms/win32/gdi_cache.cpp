#include "forms/win32/gdi_cache.h"

#include <map>

#include "common/win32/handles.h"

namespace quorvel::forms {

HBRUSH SolidBrush(COLORREF colour) {
  static std::map<COLORREF, HBRUSH> brushes;
  HBRUSH& brush = brushes[colour];
  if (!brush) brush = CreateSolidBrush(colour);
  return brush;
}

int ScreenDotsPerInch() {
  static const int dpi = [] {
    ScreenDc screen;
    const int reported = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    return reported > 0 ? reported : 96;
  }();
  return dpi;
}

HFONT SharedFont(const FontDescription& font) {
  static std::map<FontDescription, HFONT> fonts;
  HFONT& shared = fonts[font];
  if (shared) return shared;
  LOGFONTA description{};
  // Negative: the character height. The density is the screen's for the program's life.
  description.lfHeight = -font.PixelHeight(ScreenDotsPerInch());
  description.lfWeight = font.weight;
  description.lfItalic = font.italic;
  description.lfUnderline = font.underline;
  description.lfStrikeOut = font.strikethrough;
  description.lfCharSet = font.charset;
  description.lfQuality = DEFAULT_QUALITY;
  lstrcpynA(description.lfFaceName, font.face.c_str(), LF_FACESIZE);
  shared = CreateFontIndirectA(&description);
  return shared;
}

}  // namespace quorvel::forms
