// The Windows 95/98/Me screen-saver password check that stands between a close request
// and the end of the renderer.
//
// Only the Windows 9x family has the password library; every other system (the NT family,
// Wine) lets the window close at once, as does a 9x system whose library or function is
// missing. The system and the library are reached through PasswordSystem, so the whole
// sequence is tested with a fake; the Win32 side (win32/password_system.h) uses the
// version query, LoadLibraryA/GetProcAddress by name and SystemParametersInfoA.
#pragma once

namespace quorvel {

class PasswordSystem {
 public:
  virtual ~PasswordSystem() = default;
  virtual bool IsWindows9xFamily() = 0;
  // "PASSWORD.CPL" by name; false when it cannot be loaded.
  virtual bool LoadPasswordLibrary() = 0;
  // "VerifyScreenSavePwd" in the loaded library; false when it is missing.
  virtual bool FindVerifyFunction() = 0;
  virtual void FreePasswordLibrary() = 0;
  // Tells the system whether a screen saver runs (SPI_SETSCREENSAVERRUNNING).
  virtual void SetScreenSaverRunning(bool running) = 0;
  // Shows the password dialog and returns when it is finished; true: password accepted.
  virtual bool RunVerifyDialog() = 0;
};

// True when the window may close. `passwordDialogActive` is true exactly while the
// dialog is open, and the system is told that a saver runs only for that time.
bool CheckSaverPassword(PasswordSystem& system, bool& passwordDialogActive);

}  // namespace quorvel
