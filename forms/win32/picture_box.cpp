#include "forms/win32/picture_box.h"

namespace quorvel::forms {
namespace {

constexpr WindowClass kPictureBoxClass{"QuorvelPictureBox"};

}  // namespace

PictureBox::PictureBox(Container& container, PictureBoxStyle style)
    : WindowedControl(container), Container(container.AmbientFont(), style.backColour), style_(style) {}

PictureBox::~PictureBox() { Destroy(); }

void PictureBox::CreateWindowIn(HWND parent) {
  const DWORD extended = (style_.sunkenBorder ? WS_EX_CLIENTEDGE : 0) | WS_EX_CONTROLPARENT;
  if (!Create(kPictureBoxClass, extended, "", ChildStyle() | WS_CLIPCHILDREN, PixelBounds(), parent)) return;
  if (style_.persistentCanvas) FitPersistentCanvas();
  CreateChildWindows();
}

LRESULT PictureBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleContainerMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetFocus(Handle());
      break;
    default:
      break;
  }
  return WindowedControl::HandleMessage(message, wParam, lParam);
}

}  // namespace quorvel::forms
