// The settings store: the three music settings in Quorvel.ini beside the program.
//
// The file is a Windows profile file in Shift-JIS, section "Section", keys "BGM区分",
// "BGMﾘﾋﾟｰﾄ" and "BGMﾌｧｲﾙ". Every read and write is a single call of the platform's
// profile service; nothing is cached or held open. A value that cannot be read leaves its
// setting at the default; a write says whether it worked.
#pragma once

#include <optional>
#include <string>

#include "common/bgm_settings.h"

namespace quorvel {

// The platform services the store stands on: the program's own profile reader and writer
// over the Windows file calls (settings/win32/), over local files in the native tests.
// Section, key and value are Shift-JIS bytes; file paths are UTF-8, so that a folder
// name may hold any character.
class SettingsPlatform {
 public:
  virtual ~SettingsPlatform() = default;
  // The profile reader with default "" and a 256-byte result buffer: the value without
  // surrounding blanks, cut to 255 bytes; "" when file, section or key is missing.
  virtual std::string ProfileRead(const std::string& section, const std::string& key,
                                  const std::string& file) = 0;
  // Creates or replaces key=value in the section, creating file and section as needed.
  // False when the file could not be written.
  virtual bool ProfileWrite(const std::string& section, const std::string& key, const std::string& value,
                            const std::string& file) = 0;
  // Whether the section holds the key at all (an empty value counts as held).
  virtual bool ProfileHasKey(const std::string& section, const std::string& key, const std::string& file) = 0;
  // Removes the key from the section; a key that is not there is not an error. False
  // when the file could not be written.
  virtual bool ProfileDelete(const std::string& section, const std::string& key, const std::string& file) = 0;
  // True when the file can be opened for reading (folders and wildcards cannot).
  virtual bool CanOpenForReading(const std::string& path) = 0;
};

// The section and the three keys, as Shift-JIS bytes.
extern const char kSettingsSection[];
extern const char kKeyBgmMode[];         // "BGM区分"
extern const char kKeyBgmRepeatTrack[];  // "BGMﾘﾋﾟｰﾄ"
extern const char kKeyBgmFile[];         // "BGMﾌｧｲﾙ"

// The largest value the profile reader hands back, in bytes.
constexpr std::size_t kMaxProfileValueBytes = 255;

// The application folder followed by "\Quorvel.ini" (UTF-8, as the folder is).
std::string SettingsFilePath(const std::string& applicationFolder);

std::string ReadIniString(SettingsPlatform& platform, const std::string& section, const std::string& key,
                          const std::string& file);

// True when the value was written. (Start-up's callers never look; the settings dialog
// must, so that a save that failed is not taken for one that worked.)
bool WriteIniString(SettingsPlatform& platform, const std::string& section, const std::string& key,
                    const std::string& value, const std::string& file);

// A key as it stands, to be put back later: its value as ReadIniString gives it, or
// nothing when the key is missing.
std::optional<std::string> ReadIniKey(SettingsPlatform& platform, const std::string& section,
                                      const std::string& key, const std::string& file);
// Puts back a key that ReadIniKey read: removed when it was missing, otherwise written so
// that ReadIniString gives the same value again. False when the file could not be written.
bool RestoreIniKey(SettingsPlatform& platform, const std::string& section, const std::string& key,
                   const std::optional<std::string>& value, const std::string& file);

// Reads the three settings from the settings file into `settings`. A mode of 2 survives
// only with a music file that can be opened now.
void LoadSettings(SettingsPlatform& platform, const std::string& applicationFolder, BgmSettings& settings);

// True when the file (a UTF-8 path) can be opened for reading; one trailing "\" is
// ignored.
bool FileExists(SettingsPlatform& platform, const std::string& path);

}  // namespace quorvel
