#include "forms/win32/combo_box.h"

#include "forms/win32/gdi_cache.h"

namespace quorvel::forms {
namespace {

// The height given to a drop-down combo box's window is that of its dropped list; the
// closed box takes its height from its font.
constexpr int kDroppedListItems = 8;

RECT WindowBounds(RECT bounds) {
  bounds.bottom += (bounds.bottom - bounds.top) * kDroppedListItems;
  return bounds;
}

}  // namespace

ComboBox::ComboBox(Container& container, COLORREF background)
    : WindowedControl(container), background_(background) {}

void ComboBox::CreateWindowIn(HWND parent) {
  const RECT bounds = WindowBounds(PixelBounds());
  HWND window =
      CreateWindowExA(0, "COMBOBOX", "", ChildStyle() | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                      bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                      nullptr, GetModuleHandleA(nullptr), nullptr);
  Adopt(window);
  if (!window) return;
  FontChanged();
  for (const std::string& item : items_)
    SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  items_.clear();
  SetWindowTextA(window, text_.c_str());
  EnableWindow(window, Enabled());
}

void ComboBox::AddItem(const std::string& item) {
  if (!Handle()) return items_.push_back(item);
  SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int ComboBox::ListCount() const {
  if (!Handle()) return static_cast<int>(items_.size());
  return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0));
}

std::string ComboBox::List(int index) const {
  if (!Handle()) return index >= 0 && index < ListCount() ? items_[index] : std::string();
  const LRESULT length = SendMessageA(Handle(), CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string ComboBox::Text() const {
  if (!Handle()) return text_;
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(Handle())) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(Handle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void ComboBox::SetText(const std::string& text) {
  text_ = text;
  if (Handle()) SetWindowTextA(Handle(), text.c_str());
}

void ComboBox::Focus() {
  if (!Handle()) return;
  SetFocus(Handle());
  SendMessageA(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void ComboBox::EnabledChanged() {
  if (Handle()) EnableWindow(Handle(), Enabled());
}

void ComboBox::BoundsChanged(const RECT&) {
  if (!Handle()) return;
  const RECT bounds = WindowBounds(PixelBounds());
  SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ComboBox::OnReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, background_);
      result = reinterpret_cast<LRESULT>(SolidBrush(background_));
      return true;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == CBN_SETFOCUS) RaiseGotFocus();
      if (HIWORD(wParam) == CBN_KILLFOCUS) RaiseLostFocus();
      result = 0;
      return true;
    default: return false;
  }
}

}  // namespace quorvel::forms
