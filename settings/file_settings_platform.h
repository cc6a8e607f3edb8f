// The settings store's profile calls made by the program itself over the settings file's
// bytes (profile_text.h), on any system: the profile functions of Windows convert names
// and values through the system's code page, which on a Chinese or Korean Windows turns
// the Shift-JIS keys into others. A platform gives the file access below.
#pragma once

#include <optional>
#include <string>

#include "settings/settings_store.h"

namespace quorvel {

class FileSettingsPlatform : public SettingsPlatform {
 public:
  std::string ProfileRead(const std::string& section, const std::string& key,
                          const std::string& file) override;
  bool ProfileWrite(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file) override;
  bool ProfileHasKey(const std::string& section, const std::string& key, const std::string& file) override;
  bool ProfileDelete(const std::string& section, const std::string& key, const std::string& file) override;

 protected:
  // The file's bytes; "" for a file that is not there; nothing for one that is there but
  // cannot be read (a folder, a file locked against readers). Paths are UTF-8.
  virtual std::optional<std::string> ReadWholeFile(const std::string& path) = 0;
  // Puts the bytes in place of the file (or creates it) so that a failure at any point
  // leaves the file as it was: never half written. False when that could not be done.
  virtual bool ReplaceWholeFile(const std::string& path, const std::string& bytes) = 0;
};

}  // namespace quorvel
