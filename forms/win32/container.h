// A container of controls: a form, or a picture box on a form. It holds its controls in
// order (the order their owner declared them, which is also the order in which they are
// painted and walked), makes their windows when its own window is made, paints its
// windowless controls over its own drawing (its persistent canvas if it keeps one, else its
// back colour) in one double-buffered paint, routes the mouse
// to them (hit-testing from the top, keeping the mouse for the one that got a button
// until the last button is up), and sends the notifications that its window receives
// about a child back to that child (WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM, WM_NOTIFY).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "forms/font_description.h"
#include "forms/twips.h"

namespace quorvel::forms {

class Canvas;
class Control;
class Form;
class GraphicControl;

class Container {
 public:
  virtual ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  virtual HWND ContainerWindow() const = 0;
  virtual Form& OwnerForm() = 0;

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
  // container that keeps none.
  Canvas* PersistentCanvas() const { return canvas_.get(); }

 protected:
  Container(FontDescription ambientFont, COLORREF backColour);

  // Gives the container a persistent canvas of its client area's size, or fits the one it
  // has to a new size, keeping the drawing. Its window must exist.
  void FitPersistentCanvas();
  // The container's own drawing under its controls: its persistent canvas or its colour.
  virtual void PaintBackground(HDC dc, const RECT& area);
  // Handles what a container handles; true when `message` was taken, with `result` set.
  // WM_SIZE and WM_NCDESTROY are seen here and left to the window as well.
  bool HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void CreateChildWindows();
  // WM_PAINT of the container's window: the surface drawn off-screen, then shown at once.
  void PaintWindow();
  // A control joined or left the container. By default the form's walk over its controls
  // follows: a control made inside a picture box is one of the form's controls too. The
  // parts of a user control are its own and override this.
  virtual void ChildAdded(Control* control);
  virtual void ChildRemoved(Control* control);

 private:
  friend class Control;
  void Add(Control* control);
  void Remove(Control* control);
  GraphicControl* GraphicControlAt(POINT point) const;
  bool RouteMouse(UINT message, WPARAM wParam, LPARAM lParam);
  bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  std::vector<Control*> children_;
  GraphicControl* mouseOwner_ = nullptr;
  FontDescription ambientFont_;
  COLORREF backColour_;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<Canvas> backBuffer_;
};

}  // namespace quorvel::forms
