// Command, the skinned push button, as a real child window of its own class. Its
// behaviour is CommandButton (controls/command_button.h); this is the thin Win32 side:
//  - mouse, focus, size and TmrMouse (100 ms) events go to the behaviour; a press
//    takes the focus and the mouse, so the release comes here wherever the pointer is,
//    and its own position says whether it ends over the button;
//  - DrawSkin paints on the button's persistent canvas, a 32-bit DIB of its size, with a
//    GradientFill face and eight StretchBlt pieces of the shared skin pictures;
//  - the caption LblMsg is a windowless label that the button paints above its canvas,
//    so the pointer over the caption is over the button's window;
//  - a transparent background (Visible 0) shows what the container paints beneath.
// The window is never disabled: Enabled is the button's own flag, and a disabled button
// still takes the focus.
#pragma once

#include <functional>

#include "controls/command_button.h"
#include "forms/win32/canvas.h"
#include "forms/win32/container.h"
#include "forms/win32/control.h"
#include "forms/win32/label.h"

namespace quorvel::controls {

// The caption passes its mouse events on: the whole window is the button's.
class PassThroughLabel final : public forms::Label {
 public:
  using Label::Label;
  bool HitTest(POINT) const override { return false; }
};

class Command final : public forms::WindowedControl, public forms::Container, private CommandPlatform {
 public:
  explicit Command(forms::Container& container);

  // Loads the button from its container's stored form (caption, font and the rest).
  void Load(PropertyBag& storedForm);
  // The behaviour, with every property and method of the button.
  CommandButton& Button() { return button_; }
  // Repaints the whole button with one skin picture, as for the given state.
  void DrawSkin(SkinPicture picture, uint8_t state) { button_.DrawSkin(picture, state); }
  void Initialize() { button_.Initialize(); }
  // Enabled and the font are the behaviour's, kept there alone. Enabled is the button's
  // own flag: its window stays enabled.
  bool Enabled() const override { return button_.EnabledField(); }
  void SetEnabled(bool enabled) override { button_.SetEnabled(enabled); }
  const forms::FontDescription& Font() const override { return button_.Font(); }
  void SetFont(const forms::FontDescription& font) override { button_.SetFont(font); }

  std::function<void()> onClick;
  std::function<void(const char* key)> onPropertyChanged;

  // The caption, for tests and benchmarks (the skin is on the persistent canvas).
  const forms::Label& CaptionLabel() const { return lblMsg_; }

 private:
  // The window.
  void CreateWindowIn(HWND parent) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void LimitSize(int32_t& widthTwips, int32_t& heightTwips) const override;
  void MouseDown(int button);
  void MouseUp(int button, WPARAM stillHeld, LPARAM position);
  // Whether the window under a screen point is this button's own.
  bool OwnWindowAt(POINT screenPoint) const;

  // The container of the caption: the caption is the button's own, not one of the form's.
  void CanvasFitted(forms::Canvas& canvas) override;
  void BeforePaint() override { paintPending_ = false; }
  void PaintBackground(HDC dc, const RECT& area) override;

  // CommandPlatform.
  int32_t WidthTwips() const override { return Width(); }
  int32_t HeightTwips() const override { return Height(); }
  int CanvasWidthPixels() const override;
  int CanvasHeightPixels() const override;
  void Clear() override;
  void GradientFill(int x0, int y0, Colour16 top, int x1, int y1, Colour16 bottom) override;
  void CopyPiece(SkinPicture picture, const FramePiece& piece) override;
  void RequestRepaint() override;
  void PlaceCaption(double topTwips, double leftTwips, double widthTwips) override;
  void StartMouseTimer(unsigned intervalMs) override;
  bool PointerOverControl() override;
  void CaptionChanged() override;
  void BackgroundChanged() override;
  void RaiseClick() override;
  void ReportChange(const char* key) override;

  CommandButton button_;
  PassThroughLabel lblMsg_;
  forms::Timer tmrMouse_;
  bool paintPending_ = false;  // the window is invalid already: showing again adds nothing
};

}  // namespace quorvel::controls
