#include "forms/win32/application.h"

#include <windows.h>

#include "common/shift_jis.h"
#include "forms/form_lifecycle.h"
#include "forms/win32/form.h"
#include "common/win32/handles.h"

namespace quorvel::forms {

std::string ApplicationFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  // The last backslash character: in Shift-JIS the second byte of a character such as ソ
  // or 表 is a backslash byte too.
  const std::size_t slash = ShiftJisFindLast(folder, '\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

TwipsScale ScreenTwips() {
  // The density is the system's for the life of the program: read once, not per paint.
  static const TwipsScale scale = [] {
    ScreenDc screen;
    return TwipsScale::FromDotsPerInch(GetDeviceCaps(screen.Get(), LOGPIXELSX),
                                       GetDeviceCaps(screen.Get(), LOGPIXELSY));
  }();
  return scale;
}

void ShowMessage(const char* text, const char* caption) {
  MessageBoxA(nullptr, text, caption, MB_OK);
}

namespace {
HCURSOR screenPointer = nullptr;
}  // namespace

void SetScreenPointer(MousePointer pointer) {
  screenPointer = pointer == MousePointer::Hourglass ? LoadCursorA(nullptr, IDC_WAIT) : nullptr;
  SetCursor(screenPointer ? screenPointer : LoadCursorA(nullptr, IDC_ARROW));
}

HCURSOR ScreenPointerOverride() { return screenPointer; }

void RunWhileFormsLoaded() {
  // Forms unload while a message is being handled, so the count is looked at after each.
  MSG message;
  while (LoadedFormCount() > 0 && GetMessageA(&message, nullptr, 0, 0) > 0) {
    ProcessMessage(message);
  }
}

void ProcessMessage(MSG& message) {
  if (PreTranslateMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void EndProgramNow() {
  EndProgram();  // no form event runs from here on, whatever the system still sends
  ExitProcess(0);
}

}  // namespace quorvel::forms
