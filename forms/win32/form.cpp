#include "forms/win32/form.h"

#include <algorithm>

#include "forms/win32/application.h"
#include "forms/win32/control.h"

namespace quorvel::forms {
namespace {

// No CS_DBLCLKS: a quick second click arrives as a press of its own, as controls expect.
constexpr WindowClass kFormClass{"QuorvelForm"};

DWORD WindowStyle(const FormStyle& style) {
  DWORD bits = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (style.border == Border::None) return bits | WS_POPUP;
  bits |= WS_CAPTION;
  if (style.controlBox) bits |= WS_SYSMENU;
  return bits;
}

DWORD ExtendedStyle(const FormStyle& style) {
  // WS_EX_CONTROLPARENT lets the system's own navigation (a message box owned by the form)
  // treat the controls as ours.
  return (style.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW) | WS_EX_CONTROLPARENT;
}

// A form can go while a loop waits inside GetMessage (a window destroyed by its parent
// in another program arrives as a sent message, which GetMessage handles without
// returning). A posted no-op lets the loops look at their forms again.
void WakeMessageLoops() { PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0); }

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list) {
  auto& windows = *reinterpret_cast<std::vector<HWND>*>(list);
  if (IsWindowEnabled(window) && IsWindowVisible(window)) windows.push_back(window);
  return TRUE;
}

void SetIcon(HWND window, int resource, int which, int metricX, int metricY) {
  HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), IMAGE_ICON,
                           GetSystemMetrics(metricX), GetSystemMetrics(metricY), LR_SHARED);
  if (icon) SendMessageA(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

Form::Form(FormStyle style, FormEvents& events)
    : Container(*this, this, style.font, ContainerLook{style.backColour, style.persistentCanvas}),
      style_(std::move(style)),
      lifecycle_(events, Application::Current().Program()) {}

// The owner is going too: no event may reach it now.
Form::~Form() { lifecycle_.Abandon(); }

void Form::Unregister(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), control), tabOrder_.end());
}

void Form::CreateFormWindow() {
  const TwipsScale scale = Scale();
  RECT frame{0, 0, scale.TwipsToPixelsX(style_.clientWidthTwips),
             scale.TwipsToPixelsY(style_.clientHeightTwips)};
  AdjustWindowRectEx(&frame, WindowStyle(style_), FALSE, ExtendedStyle(style_));
  const RECT bounds{0, 0, frame.right - frame.left, frame.bottom - frame.top};
  if (!CreateWithControls(kFormClass, ExtendedStyle(style_), style_.caption.c_str(), WindowStyle(style_),
                          bounds, nullptr)) {
    return;
  }
  if (style_.iconResource) {
    SetIcon(Handle(), style_.iconResource, ICON_BIG, SM_CXICON, SM_CYICON);
    SetIcon(Handle(), style_.iconResource, ICON_SMALL, SM_CXSMICON, SM_CYSMICON);
  }
}

void Form::Load() {
  if (Loaded() || Application::Current().Program().Ending()) return;
  CreateFormWindow();
  lifecycle_.Load();
}

void Form::Show() {
  Load();
  if (!Handle()) return;
  // The first display's Resize runs before the window appears: what it draws on the
  // persistent surfaces is in the first paint, not a frame later.
  RECT client{};
  GetClientRect(Handle(), &client);
  resizedClientSize_ = MAKELPARAM(client.right, client.bottom);
  lifecycle_.Displayed();
  if (!Handle()) return;
  ShowWindow(Handle(), SW_SHOW);
  FocusFirstControl();
  UpdateWindow(Handle());
}

void Form::ShowModal() {
  Show();
  // The other windows of the thread wait while this form is up.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  disabled.erase(std::remove(disabled.begin(), disabled.end(), Handle()), disabled.end());
  for (HWND other : disabled) EnableWindow(other, FALSE);

  MSG message;
  while (Loaded()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {  // a quit request is for the outer loop
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    ProcessMessage(message);
  }
  for (HWND other : disabled)
    if (IsWindow(other)) EnableWindow(other, TRUE);
}

void Form::Unload(UnloadCause cause) {
  if (!lifecycle_.RequestUnload(cause)) return;
  ForgetWindow();
}

void Form::ForgetWindow() {
  destroyingOurselves_ = true;
  Destroy();
  destroyingOurselves_ = false;
  WakeMessageLoops();
}

void Form::Move(int32_t leftTwips, int32_t topTwips, int32_t widthTwips, int32_t heightTwips) {
  if (!Handle()) return;
  const TwipsScale scale = Scale();
  SetWindowPos(Handle(), nullptr, scale.TwipsToPixelsX(leftTwips), scale.TwipsToPixelsY(topTwips),
               scale.TwipsToPixelsX(widthTwips), scale.TwipsToPixelsY(heightTwips),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::BecomeChildOf(HWND host) {
  if (!Handle()) return;
  // A child must not keep the pop-up style: the two together confuse the window manager
  // about who owns the window.
  LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
  style = (style | WS_CHILD) & ~static_cast<LONG_PTR>(WS_POPUP);
  SetWindowLongPtrA(Handle(), GWL_STYLE, style);
  SetParent(Handle(), host);
}

void Form::MoveFocus(TabDirection direction) {
  const std::vector<Control*>& order = TabOrder();
  // The focused control is the nearest one at or above the focused window: a picture box
  // holds the focus of its children only in that sense.
  const Window* focused = Window::FromHandleOrAncestor(GetFocus());
  std::vector<bool> canTakeFocus;
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < order.size(); ++i) {
    canTakeFocus.push_back(order[i]->CanTakeFocus());
    if (focused && dynamic_cast<const Window*>(order[i]) == focused) current = i;
  }
  if (const auto next = NextTabStop(canTakeFocus, current, direction)) order[*next]->Focus();
}

// As a dialog does: the focus goes back to the control that had it when the form was left
// (for a file dialog, another program, a message box). True when it was given back.
bool Form::KeepFocusAcrossActivation(WPARAM activation) {
  if (LOWORD(activation) == WA_INACTIVE) {
    HWND focus = GetFocus();
    focusWhenDeactivated_ = focus && IsChild(Handle(), focus) ? focus : nullptr;
    return false;
  }
  if (!focusWhenDeactivated_ || !IsWindow(focusWhenDeactivated_) ||
      !IsChild(Handle(), focusWhenDeactivated_) || HIWORD(activation)) {
    return false;
  }
  SetFocus(focusWhenDeactivated_);
  return true;
}

void Form::FocusFirstControl() {
  HWND focus = GetFocus();
  if (focus && IsChild(Handle(), focus)) return;
  MoveFocus(TabDirection::Forward);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: Unload(UnloadCause::CloseBox); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      if (wParam) Unload(UnloadCause::System);
      return 0;
    case WM_SIZE:
      if (lParam == resizedClientSize_) return 0;
      resizedClientSize_ = lParam;
      lifecycle_.Resized();  // the persistent canvas has its new size already
      return 0;
    case WM_ACTIVATE:
      if (KeepFocusAcrossActivation(wParam)) return 0;
      break;
    case WM_DESTROY:
      if (destroyingOurselves_) break;
      // Destroyed from outside: the window is gone, and so is the form.
      lifecycle_.WindowDestroyed();
      WakeMessageLoops();
      break;
    default: break;
  }
  return DefaultHandling(message, wParam, lParam);
}

Form* FormOfWindow(HWND window) { return dynamic_cast<Form*>(Window::FromHandle(window)); }

bool PreTranslateMessage(MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  Form* form = FormOfWindow(GetAncestor(message.hwnd, GA_ROOT));
  if (!form || form->Controls().empty()) return false;
  form->MoveFocus(GetKeyState(VK_SHIFT) < 0 ? TabDirection::Backward : TabDirection::Forward);
  return true;
}

}  // namespace quorvel::forms
