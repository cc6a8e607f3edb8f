#include "forms/win32/canvas.h"

#include <algorithm>
#include <utility>

#include "forms/win32/gdi_cache.h"

namespace quorvel::forms {

Canvas::Canvas(int width, int height, COLORREF background) : background_(background) {
  Make(std::max(width, 1), std::max(height, 1));
  Clear();
}

Canvas::~Canvas() {
  // The bitmap must leave the DC before either is deleted.
  if (dc_) SelectObject(dc_.Get(), originalBitmap_);
}

void Canvas::Make(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !dc) return;
  HGDIOBJ original = SelectObject(dc.Get(), bitmap.Get());
  if (dc_) {
    // Keep what was drawn; the new part shows the background.
    const RECT all{0, 0, width, height};
    FillRect(dc.Get(), &all, SolidBrush(background_));
    BitBlt(dc.Get(), 0, 0, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
    SelectObject(dc_.Get(), originalBitmap_);
  }
  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
  originalBitmap_ = original;
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
}

bool Canvas::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return false;
  Make(width, height);
  return true;
}

void Canvas::Clear() {
  const RECT all{0, 0, width_, height_};
  FillRect(dc_.Get(), &all, SolidBrush(background_));
}

void Canvas::ClearPixels(std::initializer_list<RECT> areas) {
  if (!bits_) return;
  GdiFlush();  // drawing still queued must land first
  const uint32_t pixel =
      (GetRValue(background_) << 16) | (GetGValue(background_) << 8) | GetBValue(background_);
  const RECT all{0, 0, width_, height_};
  for (const RECT& area : areas) {
    RECT part{};
    if (!IntersectRect(&part, &area, &all)) continue;
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = bits_ + static_cast<size_t>(y) * width_;
      std::fill(row + part.left, row + part.right, pixel);
    }
  }
}

void Canvas::Line(int x1, int y1, int x2, int y2, COLORREF colour) {
  // DC_PEN takes its colour from the DC: no pen object is made per line.
  Selection pen(dc_.Get(), GetStockObject(DC_PEN));
  SetDCPenColor(dc_.Get(), colour);
  MoveToEx(dc_.Get(), x1, y1, nullptr);
  LineTo(dc_.Get(), x2, y2);
}

void Canvas::CopyTo(HDC target, const RECT& area, POINT from) const {
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_.Get(), from.x,
         from.y, SRCCOPY);
}

COLORREF Canvas::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  GdiFlush();  // drawing may still be queued
  const uint32_t bgr = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

}  // namespace quorvel::forms
