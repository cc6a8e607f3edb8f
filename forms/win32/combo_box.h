// A drop-down combo box whose text can also be typed: the system's COMBOBOX control with
// CBS_DROPDOWN, adopted so that its container reflects its notifications back to it (its
// colours, its focus). Its window is disabled with the control, as a standard control's is.
#pragma once

#include <string>
#include <vector>

#include "forms/win32/control.h"

namespace quorvel::forms {

class ComboBox final : public WindowedControl {
 public:
  ComboBox(Container& container, COLORREF background);

  void AddItem(const std::string& item);
  int ListCount() const;
  std::string List(int index) const;
  // The text of its edit part.
  std::string Text() const;
  void SetText(const std::string& text);

  // Taking the focus selects the whole text, as a dialog's Tab does.
  void Focus() override;
  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void CreateWindowIn(HWND parent) override;
  void EnabledChanged() override;
  void BoundsChanged(const RECT& oldPixels) override;

  COLORREF background_;
  std::vector<std::string> items_;  // held until the window exists
  std::string text_;
};

}  // namespace quorvel::forms
