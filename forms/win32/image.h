// An image control: shows a picture at its own size from the control's top-left corner,
// never stretched; the rest of the control shows the given background colour.
#pragma once

#include <windows.h>

#include "forms/win32/form.h"
#include "forms/win32/picture.h"

namespace quorvel::forms {

class Image : public Control {
 public:
  Image(Form& form, COLORREF background);

  void SetPicture(const Picture* picture);
  // Position and size in pixels of the form's client area.
  void MovePixels(int left, int top, int width, int height);
  HWND Handle() const { return window_; }

  void CreateWindowIn(HWND parent) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  COLORREF background_;
  const Picture* picture_ = nullptr;
  HWND window_ = nullptr;  // a child of the form's window, destroyed with it
};

}  // namespace quorvel::forms
