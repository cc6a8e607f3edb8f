#include "support/win32/settings_dialog_driver.h"

#include <algorithm>
#include <vector>

#include "support/win32/input.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

}  // namespace

DialogWindows FindDialogWindows() {
  DialogWindows w;
  w.dialog = FindTitled(kDialogTitle);
  std::vector<HWND> children;
  EnumChildWindows(w.dialog, &CollectChild, reinterpret_cast<LPARAM>(&children));
  std::vector<HWND> formButtons;
  for (HWND child : children) {
    const std::string kind = ClassOf(child);
    if (kind == "QuorvelPictureBox") w.panel = child;
    if (kind == "ComboBox") w.repeatBox = child;
    if (kind != "QuorvelCommand") continue;
    if (GetParent(child) == w.panel || ClassOf(GetParent(child)) == "QuorvelPictureBox") {
      w.cmdBgm = child;
    } else {
      formButtons.push_back(child);
    }
  }
  // On the form, left to right: その他の作品, 設定, ｷｬﾝｾﾙ.
  std::sort(formButtons.begin(), formButtons.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.left < rb.left;
  });
  if (formButtons.size() == 3) {
    w.cmdEtc = formButtons[0];
    w.cmdSet = formButtons[1];
    w.cmdCan = formButtons[2];
  }
  return w;
}

POINT InPanel(HWND panel, int32_t left, int32_t top, int32_t width, int32_t height) {
  POINT p{(left + width / 2) / 15, (top + height / 2) / 15};
  ClientToScreen(panel, &p);
  return p;
}

void ClickAt(POINT p, DWORD down, DWORD up) {
  MoveMouseTo(p.x, p.y);
  // A skinned button lights up on the move, and once it has the focus it clicks on the
  // release only if it is lit: the press must come after the move has been handled.
  WaitUntilHandled(WindowFromPoint(p));
  Sleep(80);
  MouseButton(down);
  Sleep(60);
  MouseButton(up);
  Sleep(150);
}

void Type(WORD key) {
  PressKey(key);
  ReleaseKey(key);
  Sleep(30);
}

POINT FormBackground(HWND dialog) {
  POINT p{1500 / 15, 3180 / 15};
  ClientToScreen(dialog, &p);
  return p;
}

void TypeRepeat(const DialogWindows& w, const std::string& digits) {
  RECT r{};
  GetWindowRect(w.repeatBox, &r);
  ClickAt(POINT{r.left + 8, (r.top + r.bottom) / 2});
  Type(VK_END);
  for (int i = 0; i < 6; ++i) Type(VK_BACK);
  for (char c : digits) Type(static_cast<WORD>(c == '.' ? VK_DECIMAL : c));
}

}  // namespace quorvel::test
