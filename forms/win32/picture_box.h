// A picture box: a child window that is itself a container of controls, with its own
// background colour, an optional persistent canvas (drawing that survives repaints) and
// an optional sunken border. A press on it, outside its windowless controls, gives it the
// focus; it is a stop of the Tab key like any windowed control.
#pragma once

#include "forms/win32/container.h"
#include "forms/win32/control.h"

namespace quorvel::forms {

struct PictureBoxStyle {
  COLORREF backColour = RGB(192, 192, 192);
  bool persistentCanvas = false;
  bool sunkenBorder = true;
};

class PictureBox final : public WindowedControl, public Container {
 public:
  PictureBox(Container& container, PictureBoxStyle style);

 private:
  void CreateWindowIn(HWND parent) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  PictureBoxStyle style_;
};

}  // namespace quorvel::forms
