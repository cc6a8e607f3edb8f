// The life of a form, and of the program that holds forms, as portable rules. The Win32
// side (forms/win32/form.h) makes the windows and calls in here at each step, so the
// order of events is decided in one place:
//
//   Load()            NotLoaded → Loaded, raises Load once.
//   Displayed()       the first display raises Resize; later ones raise nothing.
//   Resized()         a change of size raises Resize once the form has been displayed.
//   RequestUnload(c)  raises QueryUnload(c); unless it cancels, raises Unload → Gone and
//                     tells the caller to destroy the window.
//   WindowDestroyed() the window went without an unload (its parent was destroyed):
//                     raises Unload → Gone.
//   Abandon()         the owner itself is going: → Gone, no event.
//
// A form that is Gone may be loaded again. Each form belongs to a FormsProgram, which
// counts its loaded forms; once that program is ending (End), no event of any of its forms
// is raised any more.
#pragma once

namespace quorvel::forms {

enum class UnloadCause {
  Code,      // the program unloads the form
  CloseBox,  // the user closed the window
  System,    // the system is ending the session
};

// The events of a form; each form overrides those it handles.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  virtual void OnLoad() {}
  virtual void OnResize() {}
  // Setting `cancel` keeps the form loaded.
  virtual void OnQueryUnload(UnloadCause /*cause*/, bool& /*cancel*/) {}
  virtual void OnUnload() {}
};

enum class FormState { NotLoaded, Loaded, Gone };

// The program that holds forms: it lives while one of them is loaded, and ending it
// stops every event of every form. Made by whoever owns the forms' process-wide state
// (the Win32 side's Application), so a fresh one starts from nothing.
class FormsProgram {
 public:
  FormsProgram() = default;
  FormsProgram(const FormsProgram&) = delete;
  FormsProgram& operator=(const FormsProgram&) = delete;

  int LoadedForms() const { return loadedForms_; }
  void End() { ending_ = true; }
  bool Ending() const { return ending_; }

 private:
  friend class FormLifecycle;
  int loadedForms_ = 0;
  bool ending_ = false;
};

class FormLifecycle {
 public:
  FormLifecycle(FormEvents& events, FormsProgram& program) : events_(events), program_(program) {}

  // True when the form was loaded by this call (the window side creates its window first).
  bool Load();
  void Displayed();
  void Resized();
  // True when the form is to go: the caller destroys the window.
  bool RequestUnload(UnloadCause cause);
  void WindowDestroyed();
  // The form's owner is being destroyed: Gone without any event.
  void Abandon();

  FormState State() const { return state_; }
  bool Loaded() const { return state_ == FormState::Loaded; }

 private:
  void Leave();

  FormEvents& events_;
  FormsProgram& program_;
  FormState state_ = FormState::NotLoaded;
  bool displayed_ = false;
  bool unloading_ = false;
};

}  // namespace quorvel::forms
