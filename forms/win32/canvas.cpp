#include "forms/win32/canvas.h"

#include <algorithm>

namespace quorvel::forms {

Canvas::Canvas(HWND window, COLORREF background) : window_(window), background_(background) {
  FitWindow();
}

Canvas::~Canvas() {
  // The bitmap must leave the DC before either is deleted.
  if (dc_) SelectObject(dc_.Get(), originalBitmap_);
}

void Canvas::FitWindow() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = std::max<int>(client.right, std::max(width_, 1));
  const int height = std::max<int>(client.bottom, std::max(height_, 1));
  if (dc_ && width == width_ && height == height_) return;

  ScreenDc screen;
  OwnedMemoryDc dc(CreateCompatibleDC(screen.Get()));
  OwnedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  if (!dc || !bitmap) return;
  HGDIOBJ original = SelectObject(dc.Get(), bitmap.Get());
  RECT all{0, 0, width, height};
  OwnedBrush brush(CreateSolidBrush(background_));
  FillRect(dc.Get(), &all, brush.Get());
  if (dc_) BitBlt(dc.Get(), 0, 0, width_, height_, dc_.Get(), 0, 0, SRCCOPY);

  if (dc_) SelectObject(dc_.Get(), originalBitmap_);
  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
  originalBitmap_ = original;
  width_ = width;
  height_ = height;
}

void Canvas::Clear() {
  RECT all{0, 0, width_, height_};
  OwnedBrush brush(CreateSolidBrush(background_));
  FillRect(dc_.Get(), &all, brush.Get());
}

void Canvas::Line(int x1, int y1, int x2, int y2, COLORREF colour) {
  OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
  Selection selected(dc_.Get(), pen.Get());
  MoveToEx(dc_.Get(), x1, y1, nullptr);
  LineTo(dc_.Get(), x2, y2);
}

void Canvas::Refresh() const { InvalidateRect(window_, nullptr, FALSE); }

void Canvas::CopyTo(HDC target, const RECT& area, POINT from) const {
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top,
         dc_.Get(), from.x, from.y, SRCCOPY);
}

}  // namespace quorvel::forms
