// The Windows 9x screen-saver password check against the real system: the version query,
// "PASSWORD.CPL" and its "VerifyScreenSavePwd" loaded by name (never linked), and
// SystemParametersInfoA to tell the system that a saver runs while the dialog is open.
#pragma once

#include <windows.h>

#include "renderer/password_check.h"

namespace quorvel {

class Win32PasswordSystem : public PasswordSystem {
 public:
  explicit Win32PasswordSystem(HWND owner) : owner_(owner) {}
  Win32PasswordSystem(const Win32PasswordSystem&) = delete;
  Win32PasswordSystem& operator=(const Win32PasswordSystem&) = delete;
  ~Win32PasswordSystem() override { FreePasswordLibrary(); }

  bool IsWindows9xFamily() override;
  bool LoadPasswordLibrary() override;
  bool FindVerifyFunction() override;
  void FreePasswordLibrary() override;
  void SetScreenSaverRunning(bool running) override;
  bool RunVerifyDialog() override;

 private:
  using VerifyScreenSavePwdFn = BOOL(WINAPI*)(HWND);
  HWND owner_;
  HMODULE library_ = nullptr;
  VerifyScreenSavePwdFn verify_ = nullptr;
};

}  // namespace quorvel
