#include "forms/win32/window.h"

#include <algorithm>
#include <set>
#include <string>

#include "forms/win32/application.h"
#include "forms/win32/container.h"

namespace quorvel::forms {
namespace {

// Our object travels with its window as a window property: standard controls keep their
// user data for themselves, and one way of attaching serves both kinds.
constexpr char kObjectProperty[] = "QuorvelWindowObject";

}  // namespace

Window::~Window() {
  if (!window_) return;
  HWND window = window_;
  Detach();
  DestroyWindow(window);
}

Window* Window::FromHandle(HWND window) {
  return window ? static_cast<Window*>(GetPropA(window, kObjectProperty)) : nullptr;
}

Window* Window::FromHandleOrAncestor(HWND window) {
  for (; window; window = GetParent(window)) {
    if (Window* object = FromHandle(window)) return object;
  }
  return nullptr;
}

HWND Window::Create(const WindowClass& windowClass, DWORD extendedStyle, const char* title, DWORD style,
                    const RECT& bounds, HWND parent, UINT_PTR id) {
  static std::set<std::string> registered;
  if (registered.insert(windowClass.name).second) {
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.style = windowClass.style;
    description.lpfnWndProc = &Window::Procedure;
    description.hInstance = GetModuleHandleA(nullptr);
    description.hCursor = windowClass.arrowCursor ? LoadCursorA(nullptr, IDC_ARROW) : nullptr;
    description.lpszClassName = windowClass.name;
    RegisterClassExA(&description);
  }
  CreateWindowExA(extendedStyle, windowClass.name, title, style, bounds.left, bounds.top,
                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent, reinterpret_cast<HMENU>(id),
                  GetModuleHandleA(nullptr), this);
  for (Timer* timer : timers_) timer->Arm();
  return window_;
}

void Window::Adopt(HWND window) {
  if (!window) return;
  Attach(window);
  adopted_ = true;
}

void Window::Destroy() {
  if (!window_) return;
  HWND window = window_;
  if (adopted_) Detach();  // a system class's window sends us nothing when it goes
  DestroyWindow(window);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window_, message, wParam, lParam);
}

void Window::Attach(HWND window) {
  window_ = window;
  SetPropA(window, kObjectProperty, this);
}

void Window::Detach() {
  if (!window_) return;
  for (Timer* timer : timers_) timer->Disarm();
  RemovePropA(window_, kObjectProperty);
  window_ = nullptr;
  adopted_ = false;
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (container_ && container_->HandleContainerMessage(message, wParam, lParam, result)) return result;
  return HandleMessage(message, wParam, lParam);
}

void Window::Tick(UINT_PTR timerId) {
  const auto timer =
      std::find_if(timers_.begin(), timers_.end(), [timerId](const Timer* t) { return t->id_ == timerId; });
  // The tick may unload the form and its timers: nothing here runs after it.
  if (timer != timers_.end() && (*timer)->enabled_) (*timer)->onTick_();
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (self) self->Attach(window);
  }
  Window* self = FromHandle(window);
  // Once the program is ending, no handler of ours runs, whatever the system still sends.
  if (!self || Application::Current().Program().Ending())
    return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_TIMER: self->Tick(wParam); return 0;
    case WM_SETCURSOR:
      if (HCURSOR pointer = ScreenPointerOverride()) {
        SetCursor(pointer);
        return TRUE;
      }
      break;
    case WM_NCDESTROY: {
      const LRESULT result = self->Dispatch(message, wParam, lParam);
      self->Detach();
      return result;
    }
    default: break;
  }
  return self->Dispatch(message, wParam, lParam);
}

Timer::Timer(Window& owner, unsigned intervalMs, bool enabled, std::function<void()> onTick)
    : owner_(owner),
      id_(owner.nextTimerId_++),
      intervalMs_(intervalMs),
      enabled_(enabled),
      onTick_(std::move(onTick)) {
  owner.timers_.push_back(this);
  Arm();
}

Timer::~Timer() {
  Disarm();
  auto& timers = owner_.timers_;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void Timer::SetEnabled(bool enabled) {
  // The state it already has: an enabled timer keeps counting down its period (arming it
  // again would start the period over, and a timer re-enabled from its own tick would
  // drift by the time of each tick).
  if (enabled == enabled_) return;
  enabled_ = enabled;
  enabled ? Arm() : Disarm();
}

void Timer::SetInterval(unsigned intervalMs) {
  intervalMs_ = intervalMs;
  Arm();
}

void Timer::Arm() {
  if (!owner_.window_) return;  // armed when the window is made
  if (enabled_ && intervalMs_ > 0) {
    SetTimer(owner_.window_, id_, intervalMs_, nullptr);
  } else {
    Disarm();
  }
}

void Timer::Disarm() {
  if (owner_.window_) KillTimer(owner_.window_, id_);
}

}  // namespace quorvel::forms
