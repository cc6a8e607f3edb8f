// Main's platform on Windows: window lookups, the settings store over the profile calls,
// the message box, the cursor, and the forms that Main hands over to.
#pragma once

#include <memory>

#include "launcher/startup.h"
#include "settings/win32/profile_settings_platform.h"

namespace quorvel {

class PreviewForm;
class RunForm;

class Win32StartupPlatform : public StartupPlatform {
 public:
  Win32StartupPlatform();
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
  Win32SettingsPlatform settings_;
  std::unique_ptr<PreviewForm> preview_;
  std::unique_ptr<RunForm> run_;
};

}  // namespace quorvel
