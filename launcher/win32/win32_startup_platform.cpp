#include "launcher/win32/win32_startup_platform.h"

#include <windows.h>

#include "forms/win32/application.h"
#include "common/bgm_settings.h"
#include "launcher/command_line.h"
#include "settings/settings_store.h"
#include "launcher/win32/preview_form.h"
#include "saver_run/win32/run_form.h"
#include "settings_dialog/win32/settings_form.h"
#include "launcher/win32/kesmo_bgm.h"

namespace quorvel {

Win32StartupPlatform::Win32StartupPlatform() = default;
Win32StartupPlatform::~Win32StartupPlatform() = default;

bool Win32StartupPlatform::WindowTitled(const char* title) {
  const HWND window = FindWindowA(nullptr, title);
  LastApiResult = static_cast<int32_t>(reinterpret_cast<intptr_t>(window));
  return window != nullptr;
}

std::string Win32StartupPlatform::CommandLineArguments() {
  return std::string(ArgumentsOf(GetCommandLineA()));
}

std::string Win32StartupPlatform::ApplicationFolder() { return forms::ApplicationFolder(); }

void Win32StartupPlatform::LoadSettings() {
  quorvel::LoadSettings(settings_, ApplicationFolder(), Bgm);
}

bool Win32StartupPlatform::FileExists(const std::string& path) {
  return quorvel::FileExists(settings_, path);
}

void Win32StartupPlatform::ShowMessage(const char* text, const char* caption) {
  forms::ShowMessage(text, caption);
}

int32_t Win32StartupPlatform::HideCursor() {
  LastApiResult = ShowCursor(FALSE);
  return LastApiResult;
}

void Win32StartupPlatform::ShowPreview(int32_t hostWindow) {
  preview_ = std::make_unique<PreviewForm>();
  preview_->ShowIn(hostWindow);
}

void Win32StartupPlatform::ShowSettingsDialog() {
  SettingsForm dialog(settings_, Bgm, CursorAnchor, LastApiResult);
  dialog.ShowModal();
}

void Win32StartupPlatform::LoadRunForm() {
  const CursorAtStart cursor = ModeOf(CommandLineArguments()) == StartMode::SaverRunHidingCursor
                                   ? CursorAtStart::Hidden
                                   : CursorAtStart::Shown;
  run_ = std::make_unique<RunForm>(Kesmo_BGM(), Bgm, cursor, SavedCursorCount);
  run_->Load();
}

void Win32StartupPlatform::EndProgram() { forms::EndProgramNow(); }

}  // namespace quorvel
