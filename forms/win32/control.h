// Controls: what every control of a form has, whether it is a real child window
// (WindowedControl: the skinned button, the combo box, the picture box) or a windowless
// graphic control painted by its container (GraphicControl: label, shape, image).
//
// Bounds are twips in the container's client area and are turned into pixels in one
// place, PixelBounds(), through the screen's TwipsScale. Enabled is the control's own
// flag: each kind decides what it means for its window (a standard control's window is
// disabled; a skinned button's window never is, so that it still takes the focus).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "forms/font_description.h"
#include "forms/win32/mouse.h"
#include "forms/win32/window.h"

namespace quorvel::forms {

class Container;

class Control {
 public:
  explicit Control(Container& container);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Container& Parent() const { return container_; }

  void Move(int32_t leftTwips, int32_t topTwips, int32_t widthTwips, int32_t heightTwips);
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The bounds in pixels of the container's client area: each edge converted on its own,
  // so that neighbouring controls meet without gaps.
  RECT PixelBounds() const;

  // Enabled and the font are kept here, unless a kind keeps them itself (the skinned
  // button's behaviour does) and overrides both the reading and the setting.
  virtual bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  virtual const FontDescription& Font() const { return font_; }
  virtual void SetFont(const FontDescription& font);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

  // Whether the Tab key may stop here now, and giving the control the focus.
  virtual bool CanTakeFocus() const { return false; }
  virtual void Focus() {}
  // True when the focus is on this control (or on a part of it).
  virtual bool HasFocus() const { return false; }

  // Events; a control array binds them with the element's index.
  std::function<void(const MouseEvent&)> onMouseDown;
  std::function<void(const MouseEvent&)> onMouseUp;
  std::function<void(const MouseEvent&)> onMouseMove;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;

  // Raised by the platform side (or by a container for its windowless controls).
  void RaiseMouseDown(const MouseEvent& e) {
    if (onMouseDown) onMouseDown(e);
  }
  void RaiseMouseUp(const MouseEvent& e) {
    if (onMouseUp) onMouseUp(e);
  }
  void RaiseMouseMove(const MouseEvent& e) {
    if (onMouseMove) onMouseMove(e);
  }
  void RaiseGotFocus() {
    if (onGotFocus) onGotFocus();
  }
  void RaiseLostFocus() {
    if (onLostFocus) onLostFocus();
  }

 protected:
  friend class Container;
  // Made when the container's window is made; windowless controls make nothing.
  virtual void CreateWindowIn(HWND /*parent*/) {}
  // A kind that cannot be any size says so here; Move() keeps within it.
  virtual void LimitSize(int32_t& /*widthTwips*/, int32_t& /*heightTwips*/) const {}
  // What the kinds do when a property changed; the old bounds are given in pixels.
  virtual void BoundsChanged(const RECT& /*oldPixels*/) {}
  virtual void EnabledChanged() {}
  virtual void VisibleChanged() {}
  virtual void FontChanged() {}

 private:
  Container& container_;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool tabStop_ = true;
  FontDescription font_;
};

// A control with a window of its own, a child of its container's window.
class WindowedControl : public Control, public Window {
 public:
  explicit WindowedControl(Container& container);

  bool CanTakeFocus() const override;
  void Focus() override;
  bool HasFocus() const override;

  // A notification that the container's window received about this control (WM_COMMAND,
  // WM_CTLCOLOR*, WM_DRAWITEM, WM_NOTIFY). True when handled, with `result` set.
  virtual bool OnReflected(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    return false;
  }

 protected:
  // Our own window classes: focus events. (Adopted system controls report focus through
  // reflected notifications instead.)
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void BoundsChanged(const RECT& oldPixels) override;
  void VisibleChanged() override;
  void FontChanged() override;
  // The style bits every child window of a form has.
  DWORD ChildStyle() const;
};

// A windowless control: its container paints it over the container's own drawing and
// tracks the mouse for it.
class GraphicControl : public Control {
 public:
  explicit GraphicControl(Container& container);

  // Paints the control into `dc`, whose coordinates are the container's client pixels.
  virtual void Paint(HDC dc) = 0;
  // Whether the control takes mouse events at `point` (container pixels).
  virtual bool HitTest(POINT point) const;
  // Asks the container to paint the control again.
  void Invalidate() const;

 protected:
  void BoundsChanged(const RECT& oldPixels) override;
  void EnabledChanged() override { Invalidate(); }
  void VisibleChanged() override;
  void FontChanged() override { Invalidate(); }
};

}  // namespace quorvel::forms
