#include "forms/win32/container.h"

#include <algorithm>

#include "forms/win32/application.h"
#include "forms/win32/canvas.h"
#include "forms/win32/control.h"
#include "forms/win32/form.h"
#include "forms/win32/gdi_cache.h"

namespace quorvel::forms {
namespace {

bool Meets(const RECT& a, const RECT& b) {
  RECT common{};
  return IntersectRect(&common, &a, &b) != FALSE;
}

int HeldButtons(WPARAM keys) {
  return ((keys & MK_LBUTTON) ? kLeftButton : 0) | ((keys & MK_RBUTTON) ? kRightButton : 0) |
         ((keys & MK_MBUTTON) ? kMiddleButton : 0);
}

int ShiftOf(WPARAM keys) {
  return ((keys & MK_SHIFT) ? kShiftKey : 0) | ((keys & MK_CONTROL) ? kCtrlKey : 0) |
         (GetKeyState(VK_MENU) < 0 ? kAltKey : 0);
}

// The button a down or up message is about; 0 for a move.
int ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: return kLeftButton;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: return kRightButton;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: return kMiddleButton;
    default: return 0;
  }
}

bool IsButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

bool IsButtonUp(UINT message) {
  return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

// The control a notification is about: the window it names, or the nearest ancestor of it
// below the container that carries a control (a combo box's edit part reports as itself).
WindowedControl* ControlOfNotification(HWND from, HWND container) {
  for (; from && from != container; from = GetParent(from)) {
    if (auto* control = dynamic_cast<WindowedControl*>(Window::FromHandle(from))) return control;
  }
  return nullptr;
}

}  // namespace

Container::Container(FontDescription ambientFont, COLORREF backColour)
    : ambientFont_(std::move(ambientFont)), backColour_(backColour) {}

Container::~Container() = default;

TwipsScale Container::Scale() const { return ScreenTwips(); }

void Container::Add(Control* control) {
  children_.push_back(control);
  ChildAdded(control);
}

void Container::Remove(Control* control) {
  ChildRemoved(control);
  children_.erase(std::remove(children_.begin(), children_.end(), control), children_.end());
  if (mouseOwner_ == control) mouseOwner_ = nullptr;
}

void Container::ChildAdded(Control* control) { OwnerForm().Register(control); }

void Container::ChildRemoved(Control* control) { OwnerForm().Unregister(control); }

void Container::CreateChildWindows() {
  for (Control* control : children_) control->CreateWindowIn(ContainerWindow());
}

void Container::FitPersistentCanvas() {
  RECT client{};
  GetClientRect(ContainerWindow(), &client);
  if (canvas_) {
    canvas_->Resize(client.right, client.bottom);
  } else {
    canvas_ = std::make_unique<Canvas>(client.right, client.bottom, backColour_);
  }
}

void Container::PaintBackground(HDC dc, const RECT& area) {
  if (canvas_) {
    canvas_->CopyTo(dc, area, POINT{area.left, area.top});
  } else {
    FillRect(dc, &area, SolidBrush(backColour_));
  }
}

void Container::PaintSurface(HDC dc, const RECT& area) {
  PaintBackground(dc, area);
  for (Control* control : children_) {
    auto* graphic = dynamic_cast<GraphicControl*>(control);
    if (!graphic || !graphic->Visible() || !Meets(graphic->PixelBounds(), area)) continue;
    const int saved = SaveDC(dc);
    graphic->Paint(dc);
    RestoreDC(dc, saved);
  }
}

void Container::PaintWindow() {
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
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* graphic = dynamic_cast<GraphicControl*>(*it);
    if (graphic && graphic->HitTest(point)) return graphic;
  }
  return nullptr;
}

bool Container::RouteMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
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

bool Container::Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND from = nullptr;
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
      from = reinterpret_cast<HWND>(lParam);
      break;
    case WM_DRAWITEM:
      from = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
      break;
    case WM_NOTIFY:
      from = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
      break;
    default:
      return false;
  }
  WindowedControl* control = ControlOfNotification(from, ContainerWindow());
  return control && control->OnReflected(message, wParam, lParam, result);
}

bool Container::HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP:
      result = 0;
      return RouteMouse(message, wParam, lParam);
    case WM_CAPTURECHANGED:
      mouseOwner_ = nullptr;
      return false;
    case WM_SIZE:
      if (canvas_) canvas_->Resize(LOWORD(lParam), HIWORD(lParam));
      return false;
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
    default:
      return Reflect(message, wParam, lParam, result);
  }
}

}  // namespace quorvel::forms
