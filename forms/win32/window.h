// The one base of our windows. A derived class registers nothing and attaches nothing
// itself: Create() registers its WindowClass once, the static procedure attaches the
// object to its window at WM_NCCREATE, and every later message reaches HandleMessage()
// (after the window's Container, when it holds controls, has taken what is its own).
// The window ends in one place, the base's destructor: the object is detached first, so
// that no handler of a half-destroyed object runs while the window goes.
// Standard controls made by the system's classes (a combo box) are attached with Adopt(),
// so that their notifications can be reflected back to them by their container.
//
// A window may carry timers (forms::Timer): they tick on the user-interface thread through
// WM_TIMER, one at a time, and are armed when the window is made.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace quorvel::forms {

class Container;
class Timer;

// A window class of ours, registered on first use.
struct WindowClass {
  const char* name;
  UINT style = 0;
  bool arrowCursor = true;  // false: no class cursor, the window sets its own
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return window_; }

  // Our object behind a window, or null.
  static Window* FromHandle(HWND window);
  // The nearest window at or above `window` that carries one of our objects.
  static Window* FromHandleOrAncestor(HWND window);

 protected:
  Window() = default;
  virtual ~Window();  // destroys a window that is still there, raising nothing

  // Makes the window; the object is attached before the first message is handled.
  HWND Create(const WindowClass& windowClass, DWORD extendedStyle, const char* title, DWORD style,
              const RECT& bounds, HWND parent, UINT_PTR id = 0);
  // Attaches a window made by a system class; it keeps its own window procedure.
  void Adopt(HWND window);
  // Destroys the window while the object lives on: its messages are handled as it goes.
  void Destroy();

  // Every message after the attachment; the default is the platform's default handling.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class Container;
  friend class Timer;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void Attach(HWND window);
  void Detach();
  void Tick(UINT_PTR timerId);

  HWND window_ = nullptr;
  bool adopted_ = false;
  Container* container_ = nullptr;  // set by the Container that holds controls in it
  std::vector<Timer*> timers_;
  UINT_PTR nextTimerId_ = 1;
};

// A timer of a window: ticks on the user-interface thread while it is enabled and its
// interval is not 0. Timers made before their window start with it.
class Timer {
 public:
  Timer(Window& owner, unsigned intervalMs, bool enabled, std::function<void()> onTick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Setting the value it already has changes nothing: a running timer keeps its period.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  // A new interval starts a new period.
  void SetInterval(unsigned intervalMs);
  unsigned Interval() const { return intervalMs_; }

 private:
  friend class Window;
  void Arm();
  void Disarm();

  Window& owner_;
  UINT_PTR id_;
  unsigned intervalMs_;
  bool enabled_;
  std::function<void()> onTick_;
};

}  // namespace quorvel::forms
