#include "forms/win32/container.h"

#include <algorithm>

#include "forms/win32/application.h"
#include "forms/win32/canvas.h"
#include "forms/win32/control.h"
#include "forms/win32/form.h"
#include "forms/win32/gdi_cache.h"
#include "forms/win32/mouse.h"

namespace quorvel::forms {
namespace {

bool Intersect(const RECT& a, const RECT& b) {
  RECT common{};
  return IntersectRect(&common, &a, &b) != FALSE;
}

template <typename Element>
void Erase(std::vector<Element*>& list, const Control* control) {
  list.erase(std::remove(list.begin(), list.end(), control), list.end());
}

}  // namespace

Container::Container(Window& window, Form* formOfControls, FontDescription ambientFont, ContainerLook look)
    : window_(window), form_(formOfControls), ambientFont_(std::move(ambientFont)), look_(look) {
  window.container_ = this;
}

Container::~Container() { window_.container_ = nullptr; }

TwipsScale Container::Scale() const { return ScreenTwips(); }

void Container::Add(Control* control) {
  children_.push_back(control);
  if (form_) form_->Register(control);
}

void Container::Remove(Control* control) {
  if (form_) form_->Unregister(control);
  Erase(children_, control);
  Erase(graphics_, control);
  Erase(windowed_, control);
  if (mouseOwner_ == control) mouseOwner_ = nullptr;
}

HWND Container::CreateWithControls(const WindowClass& windowClass, DWORD extendedStyle, const char* title,
                                   DWORD style, const RECT& bounds, HWND parent) {
  HWND window = window_.Create(windowClass, extendedStyle, title, style, bounds, parent);
  if (!window) return nullptr;
  FitPersistentCanvas();
  for (Control* control : children_) control->CreateWindowIn(window);
  return window;
}

void Container::FitPersistentCanvas() {
  if (!look_.persistentCanvas || !ContainerWindow()) return;
  RECT client{};
  GetClientRect(ContainerWindow(), &client);
  if (!canvas_) {
    canvas_ = std::make_unique<Canvas>(client.right, client.bottom, look_.backColour);
  } else if (!canvas_->Resize(client.right, client.bottom)) {
    return;  // the size it had: the drawing and the DC are as they were
  }
  CanvasFitted(*canvas_);
}

void Container::PaintBackground(HDC dc, const RECT& area) {
  if (canvas_) {
    canvas_->CopyTo(dc, area, POINT{area.left, area.top});
  } else {
    FillRect(dc, &area, SolidBrush(look_.backColour));
  }
}

void Container::PaintSurface(HDC dc, const RECT& area) {
  PaintBackground(dc, area);
  for (GraphicControl* graphic : graphics_) {
    if (!graphic->Visible() || !Intersect(graphic->PixelBounds(), area)) continue;
    const int saved = SaveDC(dc);
    graphic->Paint(dc);
    RestoreDC(dc, saved);
  }
}

void Container::PaintWindow() {
  BeforePaint();
  HWND window = ContainerWindow();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  if (!backBuffer_) backBuffer_ = std::make_unique<Canvas>(client.right, client.bottom, RGB(0, 0, 0));
  backBuffer_->Resize(client.right, client.bottom);
  PaintSurface(backBuffer_->Dc(), paint.rcPaint);
  backBuffer_->CopyTo(dc, paint.rcPaint, POINT{paint.rcPaint.left, paint.rcPaint.top});
  EndPaint(window, &paint);
}

void Container::InvalidateArea(const RECT& pixels) const {
  if (HWND window = ContainerWindow()) InvalidateRect(window, &pixels, FALSE);
}

GraphicControl* Container::GraphicControlAt(POINT point) const {
  // The last painted is on top.
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    if ((*it)->HitTest(point)) return *it;
  }
  return nullptr;
}

bool Container::RouteMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  GraphicControl* target = mouseOwner_ ? mouseOwner_ : GraphicControlAt(point);
  if (!target) return false;
  const RECT bounds = target->PixelBounds();
  MouseEvent event;
  event.button = message == WM_MOUSEMOVE ? HeldButtons(wParam) : ButtonOf(message);
  event.shift = ShiftOf(wParam);
  event.x = point.x - bounds.left;
  event.y = point.y - bounds.top;

  if (IsButtonDown(message) && !mouseOwner_) {
    // The control keeps the mouse until the last button is up, wherever the pointer goes.
    mouseOwner_ = target;
    SetCapture(ContainerWindow());
  }
  if (IsButtonUp(message) && HeldButtons(wParam) == 0) {
    mouseOwner_ = nullptr;
    if (GetCapture() == ContainerWindow()) ReleaseCapture();
  }
  if (IsButtonDown(message)) target->RaiseMouseDown(event);
  else if (IsButtonUp(message)) target->RaiseMouseUp(event);
  else target->RaiseMouseMove(event);
  return true;
}

// The control a notification is about: the window it names, or the nearest ancestor of it
// below the container that is a control's (a combo box's edit part reports as itself).
WindowedControl* Container::ControlOfNotification(HWND from) const {
  for (; from && from != ContainerWindow(); from = GetParent(from)) {
    for (WindowedControl* control : windowed_) {
      if (control->Handle() == from) return control;
    }
  }
  return nullptr;
}

bool Container::Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: break;
    default: return false;
  }
  WindowedControl* control = ControlOfNotification(reinterpret_cast<HWND>(lParam));
  return control && control->OnReflected(message, wParam, lParam, result);
}

bool Container::HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: result = 0; return RouteMouse(message, wParam, lParam);
    case WM_CAPTURECHANGED: mouseOwner_ = nullptr; return false;
    case WM_SIZE: FitPersistentCanvas(); return false;
    case WM_NCDESTROY:
      // The window is going: nothing is routed to or drawn for it any more.
      mouseOwner_ = nullptr;
      canvas_.reset();
      return false;
    case WM_ERASEBKGND:
      result = 1;  // the paint covers every pixel
      return true;
    case WM_PAINT:
      PaintWindow();
      result = 0;
      return true;
    default: return Reflect(message, wParam, lParam, result);
  }
}

}  // namespace quorvel::forms
