#include "forms/win32/picture_box.h"

namespace quorvel::forms {
namespace {

constexpr WindowClass kPictureBoxClass{"QuorvelPictureBox"};

}  // namespace

PictureBox::PictureBox(Container& container, PictureBoxStyle style)
    : WindowedControl(container),
      Container(*this, container.FormOfControls(), container.AmbientFont(),
                ContainerLook{style.backColour, style.persistentCanvas}),
      style_(style) {}

void PictureBox::CreateWindowIn(HWND parent) {
  const DWORD extended = (style_.sunkenBorder ? WS_EX_CLIENTEDGE : 0) | WS_EX_CONTROLPARENT;
  CreateWithControls(kPictureBoxClass, extended, "", ChildStyle() | WS_CLIPCHILDREN, PixelBounds(), parent);
}

// What reaches here the container did not take: a press outside its windowless controls.
LRESULT PictureBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: SetFocus(Handle()); break;
    default: break;
  }
  return WindowedControl::HandleMessage(message, wParam, lParam);
}

}  // namespace quorvel::forms
