#include "renderer/password_check.h"

namespace quorvel {

bool CheckSaverPassword(PasswordSystem& system, bool& passwordDialogActive) {
  if (!system.IsWindows9xFamily()) return true;
  if (!system.LoadPasswordLibrary()) return true;
  if (!system.FindVerifyFunction()) {
    system.FreePasswordLibrary();
    return true;
  }
  system.SetScreenSaverRunning(true);
  passwordDialogActive = true;
  const bool accepted = system.RunVerifyDialog();
  passwordDialogActive = false;
  system.SetScreenSaverRunning(false);
  system.FreePasswordLibrary();
  return accepted;
}

}  // namespace quorvel
