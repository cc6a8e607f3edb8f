#include "forms/form_lifecycle.h"

namespace quorvel::forms {

bool FormLifecycle::Load() {
  if (state_ == FormState::Loaded || program_.Ending()) return false;
  state_ = FormState::Loaded;
  displayed_ = false;
  ++program_.loadedForms_;
  events_.OnLoad();
  return true;
}

void FormLifecycle::Displayed() {
  if (!Loaded() || displayed_ || program_.Ending()) return;
  displayed_ = true;
  events_.OnResize();
}

void FormLifecycle::Resized() {
  if (Loaded() && displayed_ && !program_.Ending() && !unloading_) events_.OnResize();
}

bool FormLifecycle::RequestUnload(UnloadCause cause) {
  if (!Loaded() || unloading_ || program_.Ending()) return false;
  unloading_ = true;  // an unload asked for from inside QueryUnload or Unload is the same one
  bool cancel = false;
  events_.OnQueryUnload(cause, cancel);
  if (cancel || program_.Ending()) {
    unloading_ = false;
    return false;
  }
  events_.OnUnload();
  unloading_ = false;
  if (program_.Ending()) return false;
  Leave();
  return true;
}

void FormLifecycle::Leave() {
  state_ = FormState::Gone;
  --program_.loadedForms_;
}

void FormLifecycle::Abandon() {
  if (!Loaded()) return;
  Leave();
}

void FormLifecycle::WindowDestroyed() {
  if (!Loaded()) return;
  Leave();
  if (!program_.Ending() && !unloading_) events_.OnUnload();
}

}  // namespace quorvel::forms
