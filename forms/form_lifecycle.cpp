#include "forms/form_lifecycle.h"

namespace quorvel::forms {
namespace {

bool programEnding = false;
int loadedForms = 0;

}  // namespace

void EndProgram() { programEnding = true; }
bool ProgramEnding() { return programEnding; }
int LoadedFormCount() { return loadedForms; }

bool FormLifecycle::Load() {
  if (state_ == FormState::Loaded || programEnding) return false;
  state_ = FormState::Loaded;
  displayed_ = false;
  ++loadedForms;
  events_.OnLoad();
  return true;
}

void FormLifecycle::Displayed() {
  if (!Loaded() || displayed_ || programEnding) return;
  displayed_ = true;
  events_.OnResize();
}

void FormLifecycle::Resized() {
  if (Loaded() && displayed_ && !programEnding && !unloading_) events_.OnResize();
}

bool FormLifecycle::RequestUnload(UnloadCause cause) {
  if (!Loaded() || unloading_ || programEnding) return false;
  unloading_ = true;  // an unload asked for from inside QueryUnload or Unload is the same one
  bool cancel = false;
  events_.OnQueryUnload(cause, cancel);
  if (cancel || programEnding) {
    unloading_ = false;
    return false;
  }
  events_.OnUnload();
  unloading_ = false;
  if (programEnding) return false;
  state_ = FormState::Gone;
  --loadedForms;
  return true;
}

void FormLifecycle::Abandon() {
  if (!Loaded()) return;
  state_ = FormState::Gone;
  --loadedForms;
}

void FormLifecycle::WindowDestroyed() {
  if (!Loaded()) return;
  state_ = FormState::Gone;
  --loadedForms;
  if (!programEnding && !unloading_) events_.OnUnload();
}

}  // namespace quorvel::forms
