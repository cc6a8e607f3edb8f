#include "launcher/win32/startup_platform.h"

#include <windows.h>

#include "forms/win32/application.h"
#include "launcher/command_line.h"
#include "launcher/win32/preview_form.h"
#include "saver_run/win32/run_form.h"
#include "settings/settings_store.h"
#include "settings_dialog/win32/settings_form.h"

namespace quorvel {

Win32StartupPlatform::Win32StartupPlatform(ProcessValues& values)
    : values_(values), settings_(values.LastApiResult), music_(winmm_, values.Bgm, values.LastApiResult) {}

Win32StartupPlatform::~Win32StartupPlatform() = default;

bool Win32StartupPlatform::WindowTitled(const char* title) {
  const HWND window = FindWindowA(nullptr, title);
  values_.LastApiResult = static_cast<int32_t>(reinterpret_cast<intptr_t>(window));
  return window != nullptr;
}

std::string Win32StartupPlatform::CommandLineArguments() {
  return std::string(ArgumentsOf(GetCommandLineA()));
}

std::string Win32StartupPlatform::ApplicationFolder() { return forms::ApplicationFolder(); }

void Win32StartupPlatform::LoadSettings() {
  quorvel::LoadSettings(settings_, ApplicationFolder(), values_.Bgm);
}

bool Win32StartupPlatform::FileExists(const std::string& path) {
  return quorvel::FileExists(settings_, path);
}

void Win32StartupPlatform::ShowMessage(const char* text, const char* caption) {
  forms::ShowMessage(text, caption);
}

int32_t Win32StartupPlatform::HideCursor() {
  values_.LastApiResult = ShowCursor(FALSE);
  return values_.LastApiResult;
}

void Win32StartupPlatform::ShowPreview(int32_t hostWindow) {
  preview_ = std::make_unique<PreviewForm>();
  preview_->ShowIn(hostWindow);
}

void Win32StartupPlatform::ShowSettingsDialog() {
  SettingsForm dialog(settings_, values_.Bgm, values_.CursorAnchor, values_.LastApiResult);
  dialog.ShowModal();
}

void Win32StartupPlatform::LoadRunForm() {
  const CursorAtStart cursor = ModeOf(CommandLineArguments()) == StartMode::SaverRunHidingCursor
                                   ? CursorAtStart::Hidden
                                   : CursorAtStart::Shown;
  run_ =
      std::make_unique<RunForm>(music_, values_.Bgm, cursor, values_.SavedCursorCount, values_.LastApiResult);
  run_->Load();
}

void Win32StartupPlatform::EndProgram() { forms::EndProgramNow(); }

}  // namespace quorvel
