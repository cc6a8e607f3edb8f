// A container of controls: a form, a picture box on a form, or a user control such as the
// skinned button. It is the one base of a window that holds controls: made with that
// window, it makes the controls' windows when its own is made (after its persistent canvas,
// in one order for every container), and it sees every message of the window before the
// window's own handler does.
//
// It holds its controls in order (the order their owner declared them, which is also the
// order in which they are painted and walked), paints its windowless controls over its
// own drawing (its persistent canvas if it keeps one, else its back colour) in one
// double-buffered paint, routes the mouse to them (hit-testing from the top, keeping the
// mouse for the one that got a button until the last button is up), and sends the
// notifications that its window receives about a child control back to that child
// (WM_COMMAND, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX: what the combo box answers).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "forms/font_description.h"
#include "forms/twips.h"
#include "forms/win32/window.h"

namespace quorvel::forms {

class Canvas;
class Control;
class Form;
class GraphicControl;
class WindowedControl;

// How a container's own drawing is kept under its controls.
struct ContainerLook {
  COLORREF backColour = RGB(192, 192, 192);
  bool persistentCanvas = false;  // drawing on the canvas survives repaints
};

class Container {
 public:
  virtual ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  HWND ContainerWindow() const { return window_.Handle(); }
  // The form whose walk over its controls takes this container's controls too; null for
  // the parts of a user control, which are its own.
  Form* FormOfControls() const { return form_; }

  const std::vector<Control*>& Children() const { return children_; }
  // The font that new controls take.
  const FontDescription& AmbientFont() const { return ambientFont_; }
  TwipsScale Scale() const;

  // Paints the container's surface for `area` of its client pixels into `dc`, whose
  // coordinates are the container's client coordinates: its own drawing, then its
  // windowless controls in order. A transparent child paints what lies under it this way.
  void PaintSurface(HDC dc, const RECT& area);
  // Asks for `pixels` of the client area to be painted again.
  void InvalidateArea(const RECT& pixels) const;

  // The persistent drawing surface: what is drawn on it survives repaints. Null for a
  // container that keeps none, and until its window has a size.
  Canvas* PersistentCanvas() const { return canvas_.get(); }

 protected:
  Container(Window& window, Form* formOfControls, FontDescription ambientFont, ContainerLook look);

  // Makes the container's window, then its persistent canvas, then its controls' windows.
  HWND CreateWithControls(const WindowClass& windowClass, DWORD extendedStyle, const char* title, DWORD style,
                          const RECT& bounds, HWND parent);
  // Gives a container that keeps a persistent canvas one of its client area's size, or
  // fits the one it has to a new size, keeping the drawing.
  void FitPersistentCanvas();
  // The canvas was made or made anew at another size (with a new DC).
  virtual void CanvasFitted(Canvas& /*canvas*/) {}
  // WM_PAINT is about to be handled.
  virtual void BeforePaint() {}
  // The container's own drawing under its controls: its persistent canvas or its colour.
  virtual void PaintBackground(HDC dc, const RECT& area);

 private:
  friend class Control;
  friend class GraphicControl;
  friend class WindowedControl;
  friend class Window;
  void Add(Control* control);
  void Remove(Control* control);
  // Handles what a container handles; true when `message` was taken, with `result` set.
  // WM_SIZE, WM_CAPTURECHANGED and WM_NCDESTROY are seen here and left to the window too.
  bool HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void PaintWindow();
  GraphicControl* GraphicControlAt(POINT point) const;
  bool RouteMouse(UINT message, WPARAM wParam, LPARAM lParam);
  WindowedControl* ControlOfNotification(HWND from) const;
  bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  Window& window_;
  Form* form_;
  std::vector<Control*> children_;
  // The same controls by kind, in the same order: the paint and the mouse walk the
  // windowless ones, notifications are matched with the windowed ones.
  std::vector<GraphicControl*> graphics_;
  std::vector<WindowedControl*> windowed_;
  GraphicControl* mouseOwner_ = nullptr;
  FontDescription ambientFont_;
  ContainerLook look_;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<Canvas> backBuffer_;
};

}  // namespace quorvel::forms
