// Quorvel.scr: Main decides what this start is for; the program then lives for as long
// as one of its forms is loaded.
#include <windows.h>

#include "forms/win32/application.h"
#include "launcher/startup.h"
#include "launcher/win32/win32_startup_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  quorvel::Win32StartupPlatform platform;
  quorvel::Main(platform);
  quorvel::forms::RunWhileFormsLoaded();
  quorvel::forms::EndProgramNow();
}
