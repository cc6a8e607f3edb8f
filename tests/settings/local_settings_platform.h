// The settings store's platform in the native tests: the program's own profile reader and
// writer over local files. Paths are written the Windows way (UTF-8, backslashes), so the
// separators are turned into the local ones.
#pragma once

#include <string>

#include "settings/file_settings_platform.h"

namespace quorvel {

class LocalSettingsPlatform : public FileSettingsPlatform {
 public:
  bool CanOpenForReading(const std::string& path) override;

  static std::string LocalPath(const std::string& windowsPath);

 protected:
  std::optional<std::string> ReadWholeFile(const std::string& path) override;
  bool ReplaceWholeFile(const std::string& path, const std::string& bytes) override;
};

}  // namespace quorvel
