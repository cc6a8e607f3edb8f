// A persistent drawing surface: what is drawn goes into a bitmap of the window's size,
// and every repaint copies that bitmap to the window, so the drawing survives being
// covered. Coordinates are pixels of the window's client area.
#pragma once

#include <windows.h>

#include "forms/win32/handles.h"

namespace quorvel::forms {

class Canvas {
 public:
  Canvas(HWND window, COLORREF background);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills the surface with the background colour.
  void Clear();
  // A line one pixel wide from (x1, y1) to (x2, y2); the end point itself is not drawn.
  void Line(int x1, int y1, int x2, int y2, COLORREF colour);
  // The surface's DC for other drawing (gradients, pictures); keeps its contents.
  HDC Dc() const { return dc_.Get(); }
  // Asks the window to show what was drawn.
  void Refresh() const;
  // Copies part of the surface to a DC (the window's painting, or a transparent child
  // that shows what lies under it).
  void CopyTo(HDC target, const RECT& area, POINT from) const;
  // Keeps the drawing and grows the surface when the window has grown.
  void FitWindow();

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HWND window_;
  COLORREF background_;
  int width_ = 0;
  int height_ = 0;
  OwnedMemoryDc dc_;
  OwnedBitmap bitmap_;
  HGDIOBJ originalBitmap_ = nullptr;
};

}  // namespace quorvel::forms
