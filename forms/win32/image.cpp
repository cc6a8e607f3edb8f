#include "forms/win32/image.h"

#include "forms/win32/handles.h"

namespace quorvel::forms {
namespace {

constexpr char kImageClass[] = "QuorvelImage";

}  // namespace

Image::Image(Form& form, COLORREF background) : Control(form), background_(background) {}

void Image::CreateWindowIn(HWND parent) {
  static const bool registered = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Image::WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kImageClass;
    return RegisterClassExA(&windowClass) != 0;
  }();
  (void)registered;
  window_ = CreateWindowExA(0, kImageClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                            nullptr, GetModuleHandleA(nullptr), this);
}

void Image::SetPicture(const Picture* picture) {
  picture_ = picture;
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void Image::MovePixels(int left, int top, int width, int height) {
  if (window_) SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Image::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* image = static_cast<Image*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(image));
  }
  auto* image = reinterpret_cast<Image*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the painting covers every pixel
    case WM_PAINT:
      if (image) {
        image->Paint();
        return 0;
      }
      break;
    case WM_NCDESTROY:
      if (image) image->window_ = nullptr;
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void Image::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  int shownWidth = 0, shownHeight = 0;
  if (picture_ && !picture_->Empty()) {
    OwnedMemoryDc source(CreateCompatibleDC(dc));
    Selection selected(source.Get(), picture_->Bitmap());
    shownWidth = picture_->Width();
    shownHeight = picture_->Height();
    BitBlt(dc, 0, 0, shownWidth, shownHeight, source.Get(), 0, 0, SRCCOPY);
  }
  // What the picture does not cover: right of it, and below it.
  OwnedBrush brush(CreateSolidBrush(background_));
  const RECT right{shownWidth, 0, client.right, client.bottom};
  const RECT below{0, shownHeight, shownWidth, client.bottom};
  FillRect(dc, &right, brush.Get());
  FillRect(dc, &below, brush.Get());
  EndPaint(window_, &paint);
}

}  // namespace quorvel::forms
