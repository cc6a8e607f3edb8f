// Main's platform on Windows: window lookups, the settings store over the profile calls,
// the message box, the cursor, and the forms that Main hands over to. It wires the
// program's values (ProcessValues, owned by the program's entry) into the parts that
// share them, and owns the music module, Kesmo_BGM, that the saver run plays through.
#pragma once

#include <memory>

#include "launcher/process_values.h"
#include "launcher/startup.h"
#include "music/bgm_module.h"
#include "music/win32/winmm_music_platform.h"
#include "settings/win32/profile_settings_platform.h"

namespace quorvel {

class PreviewForm;
class RunForm;

class Win32StartupPlatform : public StartupPlatform {
 public:
  explicit Win32StartupPlatform(ProcessValues& values);
  ~Win32StartupPlatform() override;

  bool WindowTitled(const char* title) override;
  std::string CommandLineArguments() override;
  std::string ApplicationFolder() override;
  void LoadSettings() override;
  bool FileExists(const std::string& path) override;
  void ShowMessage(const char* text, const char* caption) override;
  int32_t HideCursor() override;
  void ShowPreview(int32_t hostWindow) override;
  void ShowSettingsDialog() override;
  void LoadRunForm() override;
  void EndProgram() override;

 private:
  ProcessValues& values_;
  Win32SettingsPlatform settings_;
  WinmmMusicPlatform winmm_;
  BgmModule music_;  // Kesmo_BGM
  std::unique_ptr<PreviewForm> preview_;
  std::unique_ptr<RunForm> run_;
};

}  // namespace quorvel
