#include "forms/win32/control.h"

#include "forms/win32/container.h"
#include "forms/win32/gdi_cache.h"

namespace quorvel::forms {

Control::Control(Container& container) : container_(container), font_(container.AmbientFont()) {
  container.Add(this);
}

Control::~Control() { container_.Remove(this); }

void Control::Move(int32_t leftTwips, int32_t topTwips, int32_t widthTwips, int32_t heightTwips) {
  if (leftTwips == left_ && topTwips == top_ && widthTwips == width_ && heightTwips == height_) return;
  const RECT old = PixelBounds();
  left_ = leftTwips;
  top_ = topTwips;
  width_ = widthTwips < 0 ? 0 : widthTwips;
  height_ = heightTwips < 0 ? 0 : heightTwips;
  LimitSize(width_, height_);
  BoundsChanged(old);
}

RECT Control::PixelBounds() const {
  const TwipsScale scale = container_.Scale();
  return RECT{scale.TwipsToPixelsX(left_), scale.TwipsToPixelsY(top_), scale.TwipsToPixelsX(left_ + width_),
              scale.TwipsToPixelsY(top_ + height_)};
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
}

void Control::SetFont(const FontDescription& font) {
  font_ = font;
  FontChanged();
}

// ---- WindowedControl ------------------------------------------------------------------

WindowedControl::WindowedControl(Container& container) : Control(container) {
  container.windowed_.push_back(this);
}

bool WindowedControl::CanTakeFocus() const {
  return TabStop() && Visible() && Handle() && IsWindowEnabled(Handle());
}

void WindowedControl::Focus() {
  if (Handle()) SetFocus(Handle());
}

bool WindowedControl::HasFocus() const {
  HWND focus = GetFocus();
  return Handle() && (focus == Handle() || IsChild(Handle(), focus));
}

LRESULT WindowedControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: RaiseGotFocus(); return 0;
    case WM_KILLFOCUS: RaiseLostFocus(); return 0;
    default: return Window::HandleMessage(message, wParam, lParam);
  }
}

DWORD WindowedControl::ChildStyle() const {
  return WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0) | (TabStop() ? WS_TABSTOP : 0);
}

void WindowedControl::BoundsChanged(const RECT&) {
  if (!Handle()) return;
  const RECT bounds = PixelBounds();
  SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowedControl::VisibleChanged() {
  if (Handle()) ShowWindow(Handle(), Visible() ? SW_SHOWNA : SW_HIDE);
}

void WindowedControl::FontChanged() {
  if (Handle()) SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(Font())), TRUE);
}

// ---- GraphicControl -------------------------------------------------------------------

GraphicControl::GraphicControl(Container& container) : Control(container) {
  container.graphics_.push_back(this);
}

bool GraphicControl::HitTest(POINT point) const {
  const RECT bounds = PixelBounds();
  return Visible() && Enabled() && PtInRect(&bounds, point);
}

void GraphicControl::Invalidate() const { Parent().InvalidateArea(PixelBounds()); }

void GraphicControl::BoundsChanged(const RECT& oldPixels) {
  Parent().InvalidateArea(oldPixels);
  Invalidate();
}

void GraphicControl::VisibleChanged() { Invalidate(); }

}  // namespace quorvel::forms
