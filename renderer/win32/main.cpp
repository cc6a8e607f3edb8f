// Quorvel.dll: the full-screen renderer program started by Quorvel.scr. It takes nothing
// from its command line.
#include <windows.h>

#include "renderer/win32/saver_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  quorvel::SaverProgram program;
  program.SaverInstance = instance;
  return quorvel::RunSaverWindow(program);
}
