// The tests' stand-in for the Win32 profile service on Linux: a reader and writer of the
// Windows profile-file layout, so that the settings store's cases read and write the same
// files natively as under Wine:
//
//   [Section]
//   key=value
//
// Section and key names match without regard to the case of ASCII letters (double-byte
// characters are compared whole); blanks around names and values are not part of them;
// a value in matching quotes is read without them; lines are CR LF on writing, CR LF or
// LF on reading. The bytes are passed through untouched (Shift-JIS in practice).
#pragma once

#include <string>

#include "settings/settings_store.h"

namespace quorvel {

// "" when the file, the section or the key is missing. Values are cut to 255 bytes.
std::string ReadProfileValue(const std::string& path, const std::string& section,
                             const std::string& key);

// Creates the file, the section and the key as needed; an existing value is replaced.
// Returns false when the file cannot be written.
bool WriteProfileValue(const std::string& path, const std::string& section,
                       const std::string& key, const std::string& value);

bool HasProfileKey(const std::string& path, const std::string& section, const std::string& key);

// Removes the key's line; a missing key leaves the file as it is. Returns false when the
// file cannot be written.
bool RemoveProfileKey(const std::string& path, const std::string& section, const std::string& key);

// The store's platform over the functions above and the local file system. Paths are
// written the Windows way, so the backslash separators are turned into the local ones.
class ProfileFileSettingsPlatform : public SettingsPlatform {
 public:
  std::string ProfileRead(const std::string& section, const std::string& key,
                                const std::string& file) override;
  bool ProfileWrite(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file) override;
  bool ProfileHasKey(const std::string& section, const std::string& key,
                     const std::string& file) override;
  bool ProfileDelete(const std::string& section, const std::string& key,
                     const std::string& file) override;
  bool CanOpenForReading(const std::string& path) override;

  static std::string LocalPath(const std::string& windowsPath);
};

}  // namespace quorvel
