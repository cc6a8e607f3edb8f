// A form: a top-level window with the events of FormEvents, hidden until shown, its
// timers and controls attached to it, and an optional persistent canvas.
//
// Flow of control: Load() creates the window hidden, creates the controls' windows, arms
// the enabled timers, then raises Load. Show() loads if needed, shows the window and
// raises Resize on the first display. ShowModal() does the same, disables the other
// forms and runs the message loop until this form is unloaded. Unload() raises
// QueryUnload (which may cancel) and Unload, then destroys the window. The close box and
// the end of the session unload the same way; a window destroyed from outside (a parent
// in another program going away) raises Unload. When the last form goes, the loop of
// RunWhileFormsLoaded() returns and the program ends.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/form_lifecycle.h"
#include "forms/twips.h"

namespace quorvel::forms {

class Canvas;
class Form;

enum class Border { None, FixedSingle };

struct FormStyle {
  std::string caption;
  Border border = Border::FixedSingle;
  bool controlBox = true;      // system menu and close box (with a border)
  bool showInTaskbar = true;
  COLORREF backColour = RGB(192, 192, 192);
  bool persistentCanvas = false;  // drawing on the canvas survives repaints
  bool tabNavigation = false;     // Tab and the arrow keys move the focus between controls
  int32_t clientWidthTwips = 0;   // client size; 0 leaves the size to Move()
  int32_t clientHeightTwips = 0;
};

// A control that lives on a form: it makes its window when the form makes its own.
class Control {
 public:
  explicit Control(Form& form);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual void CreateWindowIn(HWND parent) = 0;
  Form& Owner() const { return form_; }

 private:
  Form& form_;
};

// A timer of a form: ticks on the user-interface thread, one event at a time, while it is
// enabled and its interval is not 0.
class Timer {
 public:
  Timer(Form& form, unsigned intervalMs, bool enabled, std::function<void()> onTick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  void SetInterval(unsigned intervalMs);
  unsigned Interval() const { return intervalMs_; }

 private:
  friend class Form;
  void Arm();
  void Disarm();
  void Tick() { onTick_(); }

  Form& form_;
  UINT_PTR id_;
  unsigned intervalMs_;
  bool enabled_;
  std::function<void()> onTick_;
};

class Form {
 public:
  Form(FormStyle style, FormEvents& events);
  ~Form();  // destroys the window without raising events
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void Load();
  void Show();
  void ShowModal();
  void Unload(UnloadCause cause = UnloadCause::Code);

  bool Loaded() const { return lifecycle_.Loaded(); }
  HWND Handle() const { return window_; }
  const FormStyle& Style() const { return style_; }
  TwipsScale Scale() const;

  // Outer position and size in twips: screen coordinates for a top-level form, the
  // parent's client coordinates for a child.
  void Move(int32_t leftTwips, int32_t topTwips, int32_t widthTwips, int32_t heightTwips);
  // Makes the form a child window of `host` (a window of any program).
  void BecomeChildOf(HWND host);

  // The persistent drawing surface; only with FormStyle::persistentCanvas.
  Canvas* PersistentCanvas() const { return canvas_.get(); }

 private:
  friend class Control;
  friend class Timer;
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void CreateFormWindow();
  void Paint();
  void ForgetWindow();

  FormStyle style_;
  FormLifecycle lifecycle_;
  HWND window_ = nullptr;
  bool destroyingOurselves_ = false;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  UINT_PTR nextTimerId_ = 1;
  std::unique_ptr<Canvas> canvas_;
};

// The form that a window of ours belongs to, or null.
Form* FormOfWindow(HWND window);

}  // namespace quorvel::forms
