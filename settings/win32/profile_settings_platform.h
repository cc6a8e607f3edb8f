// The settings store on Windows: the kernel's profile calls and a plain open for reading.
#pragma once

#include <cstdint>

#include "settings/settings_store.h"

namespace quorvel {

class Win32SettingsPlatform : public SettingsPlatform {
 public:
  // The profile calls' results go to `lastApiResult`, the program's last result.
  explicit Win32SettingsPlatform(int32_t& lastApiResult) : lastApiResult_(lastApiResult) {}

  std::string ProfileRead(const std::string& section, const std::string& key,
                                const std::string& file) override;
  bool ProfileWrite(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file) override;
  bool ProfileHasKey(const std::string& section, const std::string& key,
                     const std::string& file) override;
  bool ProfileDelete(const std::string& section, const std::string& key,
                     const std::string& file) override;
  bool CanOpenForReading(const std::string& path) override;

 private:
  int32_t& lastApiResult_;
};

}  // namespace quorvel
