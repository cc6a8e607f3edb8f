// The settings store on Windows: the kernel's profile calls and a plain open for reading.
#pragma once

#include "settings/settings_store.h"

namespace quorvel {

class Win32SettingsPlatform : public SettingsPlatform {
 public:
  std::string ProfileRead(const std::string& section, const std::string& key,
                                const std::string& file) override;
  bool ProfileWrite(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file) override;
  bool CanOpenForReading(const std::string& path) override;
};

}  // namespace quorvel
