// Quorvel.scr: Main decides what this start is for; the program then lives for as long
// as one of its forms is loaded.
#include <windows.h>

#include "forms/win32/application.h"
#include "launcher/process_values.h"
#include "launcher/startup.h"
#include "launcher/win32/startup_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The program's shared values and its platform live until the program ends.
  quorvel::ProcessValues values;
  quorvel::Win32StartupPlatform platform(values);
  quorvel::Main(platform, values.SavedCursorCount);
  quorvel::forms::RunWhileFormsLoaded();
  quorvel::forms::EndProgramNow();
}
