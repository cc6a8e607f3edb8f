// A font as the forms and controls describe it: face, size in points, weight, style and
// character set. The Win32 side turns each distinct description into one shared font
// object (forms/win32/gdi_cache.h).
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

namespace quorvel::forms {

struct FontDescription {
  std::string face;  // in the program's code page (Shift-JIS)
  double sizePoints = 9.0;
  int weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  uint8_t charset = 1;  // 1 default, 128 Shift-JIS

  // The character height in pixels at `dotsPerInch`, rounded to the nearest pixel (9.75
  // points are 13 pixels at 96 dpi and 19.5, so 20, at 144).
  int32_t PixelHeight(int dotsPerInch) const;

  auto Key() const { return std::tie(face, sizePoints, weight, italic, underline, strikethrough, charset); }
};

inline bool operator==(const FontDescription& a, const FontDescription& b) { return a.Key() == b.Key(); }
inline bool operator!=(const FontDescription& a, const FontDescription& b) { return !(a == b); }
inline bool operator<(const FontDescription& a, const FontDescription& b) { return a.Key() < b.Key(); }

// "ＭＳ Ｐゴシック" at 9.75 points in the Japanese character set: the font of every
// caption of the program's forms and controls.
FontDescription JapaneseUiFont();

}  // namespace quorvel::forms
