// A persistent drawing surface: what is drawn goes into a 32-bit top-down DIB section of
// the window's size, and every repaint copies it to the window, so the drawing survives
// being covered. Its pixels do not depend on the display's colour depth, and tests read
// them directly (Pixel()). Coordinates are pixels of the window's client area.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "common/win32/handles.h"

namespace quorvel::forms {

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills the surface with the background colour.
  void Clear();
  // Fills part of the surface with the background colour by writing its pixels, without
  // a GDI call (for small parts painted very often).
  void ClearPixels(std::initializer_list<RECT> areas);
  // A line one pixel wide from (x1, y1) to (x2, y2); the end point itself is not drawn.
  void Line(int x1, int y1, int x2, int y2, COLORREF colour);
  // The surface's DC for other drawing (gradients, pictures); keeps its contents.
  HDC Dc() const { return dc_.Get(); }
  // Copies part of the surface to a DC: `area` of the target from `from` of the surface.
  void CopyTo(HDC target, const RECT& area, POINT from) const;
  // Keeps the drawing; a surface that grows shows the background in its new part. True
  // when the size changed (the surface then has a new DC).
  bool Resize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at (x, y); black outside the surface.
  COLORREF Pixel(int x, int y) const;

 private:
  void Make(int width, int height);

  COLORREF background_;
  int width_ = 0;
  int height_ = 0;
  OwnedMemoryDc dc_;
  OwnedBitmap bitmap_;
  HGDIOBJ originalBitmap_ = nullptr;
  uint32_t* bits_ = nullptr;  // width_ * height_ pixels, top row first, 0x00RRGGBB
};

}  // namespace quorvel::forms
