#include "renderer/win32/password_system.h"

namespace quorvel {

bool Win32PasswordSystem::IsWindows9xFamily() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;  // 148 bytes, the plain structure
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
  if (!GetVersionExA(&version)) return false;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

bool Win32PasswordSystem::LoadPasswordLibrary() {
  library_ = LoadLibraryA("PASSWORD.CPL");
  return library_ != nullptr;
}

bool Win32PasswordSystem::FindVerifyFunction() {
  verify_ = reinterpret_cast<VerifyScreenSavePwdFn>(
      reinterpret_cast<void*>(GetProcAddress(library_, "VerifyScreenSavePwd")));
  return verify_ != nullptr;
}

void Win32PasswordSystem::FreePasswordLibrary() {
  if (library_) FreeLibrary(library_);
  library_ = nullptr;
  verify_ = nullptr;
}

void Win32PasswordSystem::SetScreenSaverRunning(bool running) {
  UINT previous = 0;  // scratch: the old state is of no interest
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

bool Win32PasswordSystem::RunVerifyDialog() { return verify_ && verify_(owner_) != FALSE; }

}  // namespace quorvel
