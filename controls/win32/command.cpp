#include "controls/win32/command.h"

#include <windows.h>

#include <algorithm>

#include "controls/win32/skins.h"
#include "forms/twips.h"
#include "forms/win32/mouse.h"

namespace quorvel::controls {
namespace {

constexpr forms::WindowClass kCommandClass{"QuorvelCommand"};

// The canvas is cleared to the button's background colour, the system's button face.
COLORREF BackgroundColour() { return GetSysColor(COLOR_BTNFACE); }

// A colour number as the caption takes it: system colours through the system.
COLORREF CaptionColour(uint32_t colour) {
  return IsSystemColour(colour) ? GetSysColor(SystemColourIndex(colour)) : colour;
}

TRIVERTEX Vertex(int x, int y, Colour16 colour) {
  TRIVERTEX vertex{};
  vertex.x = x;
  vertex.y = y;
  vertex.Red = colour.red;
  vertex.Green = colour.green;
  vertex.Blue = colour.blue;
  return vertex;
}

}  // namespace

Command::Command(forms::Container& container)
    : WindowedControl(container),
      Container(*this, nullptr, container.AmbientFont(), forms::ContainerLook{BackgroundColour(), true}),
      button_(*this),
      lblMsg_(*this),
      tmrMouse_(*this, kMouseTimerMs, false, [this] { button_.TimerTick(); }) {
  lblMsg_.SetAlignment(forms::Alignment::Centre);
  lblMsg_.SetTransparent(true);
  CaptionChanged();
}

void Command::Load(PropertyBag& storedForm) { button_.ReadProperties(storedForm, Parent().AmbientFont()); }

void Command::LimitSize(int32_t& widthTwips, int32_t& heightTwips) const {
  // The frame's geometry is held in 16-bit twips.
  widthTwips = std::min(widthTwips, kMaxControlTwips);
  heightTwips = std::min(heightTwips, kMaxControlTwips);
}

void Command::CreateWindowIn(HWND parent) {
  CreateWithControls(kCommandClass, 0, "", ChildStyle() | WS_CLIPCHILDREN, PixelBounds(), parent);
}

void Command::CanvasFitted(forms::Canvas& canvas) {
  // The default mode ANDs pixels together when a picture is shrunk. (A canvas of a new
  // size has a new DC.)
  SetStretchBltMode(canvas.Dc(), COLORONCOLOR);
}

void Command::MouseDown(int button) {
  if (button == forms::kLeftButton) SetFocus(Handle());  // a left press gives the focus first
  SetCapture(Handle());
  button_.MouseDown(button);
}

void Command::MouseUp(int button, WPARAM stillHeld, LPARAM position) {
  // Where the release happened, not where the last tick saw the pointer: a quick drag off
  // the button and a release there come before the next tick.
  POINT at = forms::PointOf(position);
  ClientToScreen(Handle(), &at);
  const bool over = OwnWindowAt(at);
  // The capture goes before Click runs: its handler may open a dialog or close the form.
  if (forms::HeldButtons(stillHeld) == 0 && GetCapture() == Handle()) ReleaseCapture();
  button_.MouseUp(button, over);
}

bool Command::OwnWindowAt(POINT screenPoint) const {
  return Handle() && WindowFromPoint(screenPoint) == Handle();
}

// The container has seen the message first: it has fitted the canvas to a new size, and the
// caption takes no mouse, so every press on the window comes here.
LRESULT Command::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (forms::IsButtonDown(message)) {
    MouseDown(forms::ButtonOf(message));
    return 0;
  }
  if (forms::IsButtonUp(message)) {
    MouseUp(forms::ButtonOf(message), wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_MOUSEMOVE: button_.MouseMove(); return 0;
    case WM_SETFOCUS:
      button_.GotFocus();
      RaiseGotFocus();
      return 0;
    case WM_KILLFOCUS:
      button_.LostFocus();
      RaiseLostFocus();
      return 0;
    case WM_SIZE: button_.Resize(); return 0;
    default: return WindowedControl::HandleMessage(message, wParam, lParam);
  }
}

void Command::PaintBackground(HDC dc, const RECT& area) {
  if (button_.Opaque()) {
    Container::PaintBackground(dc, area);
    return;
  }
  // Transparent: what the container paints beneath, in the container's coordinates.
  const RECT bounds = PixelBounds();
  POINT origin{};
  OffsetViewportOrgEx(dc, -bounds.left, -bounds.top, &origin);
  RECT beneath = area;
  OffsetRect(&beneath, bounds.left, bounds.top);
  Parent().PaintSurface(dc, beneath);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// ---- CommandPlatform -------------------------------------------------------------------

int Command::CanvasWidthPixels() const { return PersistentCanvas() ? PersistentCanvas()->Width() : 0; }
int Command::CanvasHeightPixels() const { return PersistentCanvas() ? PersistentCanvas()->Height() : 0; }

void Command::Clear() {
  if (!PersistentCanvas()) FitPersistentCanvas();
  forms::Canvas* canvas = PersistentCanvas();
  if (!canvas) return;
  // DrawSkin fills the face next, over everything but the last column and row, which
  // GradientFill leaves out: clearing those two strips leaves the same pixels as clearing
  // the whole canvas, at a fraction of the cost of a paint that runs on every hover.
  const int w = canvas->Width(), h = canvas->Height();
  canvas->ClearPixels({RECT{w - 1, 0, w, h}, RECT{0, h - 1, w, h}});
}

void Command::GradientFill(int x0, int y0, Colour16 top, int x1, int y1, Colour16 bottom) {
  if (!PersistentCanvas()) return;
  TRIVERTEX vertices[] = {Vertex(x0, y0, top), Vertex(x1, y1, bottom)};
  GRADIENT_RECT rectangle{0, 1};
  ::GradientFill(PersistentCanvas()->Dc(), vertices, 2, &rectangle, 1, GRADIENT_FILL_RECT_V);
}

void Command::CopyPiece(SkinPicture picture, const FramePiece& piece) {
  HDC source = SkinPictures::Shared().Source(picture);
  forms::Canvas* canvas = PersistentCanvas();
  if (!canvas || !source) return;  // a missing picture leaves its pieces undrawn
  const PixelRect to = DestinationPixels(piece.destination, Parent().Scale());
  const PixelRect from = SourcePixels(piece.source);
  StretchBlt(canvas->Dc(), to.left, to.top, to.width, to.height, source, from.left, from.top, from.width,
             from.height, SRCCOPY);
}

void Command::RequestRepaint() {
  if (!Handle() || paintPending_) return;
  InvalidateRect(Handle(), nullptr, FALSE);
  paintPending_ = true;
}

void Command::PlaceCaption(double topTwips, double leftTwips, double widthTwips) {
  lblMsg_.Move(forms::RoundHalfEven(leftTwips), forms::RoundHalfEven(topTwips),
               forms::RoundHalfEven(widthTwips), kCaptionHeightTwips);
}

void Command::StartMouseTimer(unsigned intervalMs) {
  tmrMouse_.SetInterval(intervalMs);
  tmrMouse_.SetEnabled(true);
}

bool Command::PointerOverControl() {
  POINT pointer{};
  GetCursorPos(&pointer);
  return OwnWindowAt(pointer);
}

void Command::CaptionChanged() {
  const CaptionElement& caption = button_.CaptionElementState();
  lblMsg_.SetCaption(caption.text);
  lblMsg_.SetForeColour(CaptionColour(caption.colour));
  lblMsg_.SetFont(caption.font);
  lblMsg_.SetEnabled(caption.enabled);
}

void Command::BackgroundChanged() {
  paintPending_ = false;
  RequestRepaint();
}

void Command::RaiseClick() {
  if (onClick) onClick();
}

void Command::ReportChange(const char* key) {
  if (onPropertyChanged) onPropertyChanged(key);
}

}  // namespace quorvel::controls
