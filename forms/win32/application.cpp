#include "forms/win32/application.h"

#include <windows.h>

#include "common/shift_jis.h"
#include "forms/win32/form.h"
#include "common/win32/handles.h"

namespace quorvel::forms {
namespace {

Application* current = nullptr;

// A screen that reports no sensible density counts as 96 dots per inch.
int Sensible(int dpi) { return dpi > 0 ? dpi : 96; }

}  // namespace

Application::Application() : outer_(current) {
  ScreenDc screen;
  const int dpiX = GetDeviceCaps(screen.Get(), LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen.Get(), LOGPIXELSY);
  dotsPerInchY_ = Sensible(dpiY);
  twips_ = TwipsScale::FromDotsPerInch(dpiX, dpiY);
  current = this;
}

Application::~Application() { current = outer_; }

Application& Application::Current() {
  if (current) return *current;
  static Application firstUse;  // becomes the current one as it is made
  return firstUse;
}

std::string ApplicationFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  // The last backslash character: in Shift-JIS the second byte of a character such as ソ
  // or 表 is a backslash byte too.
  const std::size_t slash = ShiftJisFindLast(folder, '\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

TwipsScale ScreenTwips() { return Application::Current().Twips(); }

int ScreenDotsPerInch() { return Application::Current().DotsPerInch(); }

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
  while (Application::Current().Program().LoadedForms() > 0 && GetMessageA(&message, nullptr, 0, 0) > 0) {
    ProcessMessage(message);
  }
}

void ProcessMessage(MSG& message) {
  if (PreTranslateMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void EndProgramNow() {
  Application::Current().Program().End();  // no form event runs from here on
  ExitProcess(0);
}

}  // namespace quorvel::forms
