#include "forms/win32/application.h"

#include <windows.h>

#include "common/win32/handles.h"
#include "common/win32/wide_text.h"
#include "forms/win32/form.h"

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
  // Asked in Unicode: the "A" answer replaces with "?" every character of the folder's
  // name that the system's code page lacks (José, 김), and names no folder then.
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string file = Utf8FromWide(std::wstring_view(path, length));
  const std::size_t slash = file.rfind('\\');  // in UTF-8 never inside another character
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

TwipsScale ScreenTwips() { return Application::Current().Twips(); }

int ScreenDotsPerInch() { return Application::Current().DotsPerInch(); }

void ShowMessage(const char* text, const char* caption) {
  MessageBoxW(nullptr, WideFromShiftJis(text).c_str(), WideFromShiftJis(caption).c_str(), MB_OK);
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
