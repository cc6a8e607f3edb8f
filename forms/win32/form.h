// A form: a top-level window with the events of FormEvents, hidden until shown, holding
// its controls (forms::Container) and timers, with an optional persistent canvas.
//
// Flow of control: Load() creates the window hidden, creates the controls' windows, arms
// the enabled timers, then raises Load. Show() loads if needed, raises Resize on the
// first display (just before the window appears, so that what it draws is in the first
// paint), shows the window and gives the focus to the first control in tab order.
// ShowModal() does the same, disables the other forms and runs the message loop until
// this form is unloaded. Unload() raises QueryUnload (which may cancel) and Unload, then
// destroys the window. The close box and the end of the session unload the same way; a
// window destroyed from outside (a parent in another program going away) raises Unload.
// When the last form goes, the loop of RunWhileFormsLoaded() returns and the program ends.
//
// Keyboard: every message loop of the program passes each message through
// PreTranslateMessage() first, where Tab and Shift+Tab walk the form's tab order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/font_description.h"
#include "forms/form_lifecycle.h"
#include "forms/tab_order.h"
#include "forms/twips.h"
#include "forms/win32/container.h"
#include "forms/win32/window.h"

namespace quorvel::forms {

class Control;

enum class Border { None, FixedSingle };

struct FormStyle {
  std::string caption;
  Border border = Border::FixedSingle;
  bool controlBox = true;  // system menu and close box (with a border)
  bool showInTaskbar = true;
  COLORREF backColour = RGB(192, 192, 192);
  bool persistentCanvas = false;  // drawing on the canvas survives repaints
  int32_t clientWidthTwips = 0;   // client size; 0 leaves the size to Move()
  int32_t clientHeightTwips = 0;
  int iconResource = 0;                     // the window's icon, a resource of the program; 0: none
  FontDescription font = JapaneseUiFont();  // the font its controls take
};

class Form final : public Window, public Container {
 public:
  // The form belongs to the current Application's program.
  Form(FormStyle style, FormEvents& events);
  ~Form() override;  // its window goes without raising events

  void Load();
  void Show();
  void ShowModal();
  void Unload(UnloadCause cause = UnloadCause::Code);

  bool Loaded() const { return lifecycle_.Loaded(); }
  const FormStyle& Style() const { return style_; }

  // Outer position and size in twips: screen coordinates for a top-level form, the
  // parent's client coordinates for a child.
  void Move(int32_t leftTwips, int32_t topTwips, int32_t widthTwips, int32_t heightTwips);
  // Makes the form a child window of `host` (a window of any program).
  void BecomeChildOf(HWND host);

  // Every control of the form, those inside its picture boxes too, in the order they were
  // made: the walk over the form's controls.
  const std::vector<Control*>& Controls() const { return controls_; }
  // The Tab key's order; by default the walk order.
  void SetTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }
  // Moves the focus as Tab (Forward) or Shift+Tab (Backward) does.
  void MoveFocus(TabDirection direction);

 private:
  friend class Container;
  void Register(Control* control) { controls_.push_back(control); }
  void Unregister(Control* control);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateFormWindow();
  void ForgetWindow();
  void FocusFirstControl();
  bool KeepFocusAcrossActivation(WPARAM activation);
  const std::vector<Control*>& TabOrder() const { return tabOrder_.empty() ? controls_ : tabOrder_; }

  FormStyle style_;
  FormLifecycle lifecycle_;
  bool destroyingOurselves_ = false;
  std::vector<Control*> controls_;
  std::vector<Control*> tabOrder_;
  HWND focusWhenDeactivated_ = nullptr;
  // The client size of the last Resize: the size message that the first showing sends
  // changes nothing, and raises no second Resize.
  LPARAM resizedClientSize_ = -1;
};

// The form that a top-level window of ours belongs to, or null.
Form* FormOfWindow(HWND window);

// The step every message loop of the program takes before dispatching a message: true
// when the message was handled here (the Tab key on a form).
bool PreTranslateMessage(MSG& message);

}  // namespace quorvel::forms
