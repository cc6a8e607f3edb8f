// The settings store on Windows: the settings file read and replaced through the Unicode
// file functions, so any folder name works, and a plain open for reading.
#pragma once

#include <cstdint>

#include "settings/file_settings_platform.h"

namespace quorvel {

class Win32SettingsPlatform : public FileSettingsPlatform {
 public:
  // Whether each file call worked (1 or 0) goes to `lastApiResult`, the program's last
  // result.
  explicit Win32SettingsPlatform(int32_t& lastApiResult) : lastApiResult_(lastApiResult) {}

  bool CanOpenForReading(const std::string& path) override;

 protected:
  std::optional<std::string> ReadWholeFile(const std::string& path) override;
  bool ReplaceWholeFile(const std::string& path, const std::string& bytes) override;

 private:
  int32_t& lastApiResult_;
};

}  // namespace quorvel
