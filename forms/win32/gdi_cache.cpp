#include "forms/win32/gdi_cache.h"

#include <map>

#include "common/win32/wide_text.h"
#include "forms/win32/application.h"

namespace quorvel::forms {

HBRUSH SolidBrush(COLORREF colour) {
  static std::map<COLORREF, HBRUSH> brushes;
  HBRUSH& brush = brushes[colour];
  if (!brush) brush = CreateSolidBrush(colour);
  return brush;
}

HFONT SharedFont(const FontDescription& font) {
  static std::map<FontDescription, HFONT> fonts;
  HFONT& shared = fonts[font];
  if (shared) return shared;
  LOGFONTW description{};
  // Negative: the character height. The density is the screen's for the program's life.
  description.lfHeight = -font.PixelHeight(ScreenDotsPerInch());
  description.lfWeight = font.weight;
  description.lfItalic = font.italic;
  description.lfUnderline = font.underline;
  description.lfStrikeOut = font.strikethrough;
  description.lfCharSet = font.charset;
  description.lfQuality = DEFAULT_QUALITY;
  // The face name is Japanese ("ＭＳ Ｐゴシック"): in Shift-JIS bytes it names no font on a
  // system of another code page.
  lstrcpynW(description.lfFaceName, WideFromShiftJis(font.face).c_str(), LF_FACESIZE);
  shared = CreateFontIndirectW(&description);
  return shared;
}

}  // namespace quorvel::forms
