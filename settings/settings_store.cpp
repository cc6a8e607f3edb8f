// Compiled with the Shift-JIS execution character set: the key literals below become the
// bytes that Japanese Windows writes into Quorvel.ini.
#include "settings/settings_store.h"

#include "common/number_reading.h"
#include "common/unicode_text.h"

namespace quorvel {

const char kSettingsSection[] = "Section";
const char kKeyBgmMode[] = "BGM区分";
const char kKeyBgmRepeatTrack[] = "BGMﾘﾋﾟｰﾄ";
const char kKeyBgmFile[] = "BGMﾌｧｲﾙ";

std::string SettingsFilePath(const std::string& applicationFolder) {
  return applicationFolder + "\\Quorvel.ini";
}

std::string ReadIniString(SettingsPlatform& platform, const std::string& section, const std::string& key,
                          const std::string& file) {
  std::string value = platform.ProfileRead(section, key, file);
  // The reply lives in a 256-byte buffer read up to its first zero byte.
  value = value.substr(0, value.find('\0'));
  if (value.size() > kMaxProfileValueBytes) value.resize(kMaxProfileValueBytes);
  return value;
}

bool WriteIniString(SettingsPlatform& platform, const std::string& section, const std::string& key,
                    const std::string& value, const std::string& file) {
  return platform.ProfileWrite(section, key, value, file);
}

std::optional<std::string> ReadIniKey(SettingsPlatform& platform, const std::string& section,
                                      const std::string& key, const std::string& file) {
  if (!platform.ProfileHasKey(section, key, file)) return std::nullopt;
  return ReadIniString(platform, section, key, file);
}

bool RestoreIniKey(SettingsPlatform& platform, const std::string& section, const std::string& key,
                   const std::optional<std::string>& value, const std::string& file) {
  if (!value) return platform.ProfileDelete(section, key, file);
  // The reader takes one pair of matching quotes off a value; a value that was read
  // from inside such a pair goes back inside one, or it would lose them too.
  const std::string& text = *value;
  const bool quoted =
      text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
  return WriteIniString(platform, section, key, quoted ? "\"" + text + "\"" : text, file);
}

namespace {

// Empty text is 0; text that is not a 16-bit number leaves the setting as it was.
void ReadNumberSetting(SettingsPlatform& platform, const char* key, const std::string& file,
                       int16_t& setting) {
  const std::string text = ReadIniString(platform, kSettingsSection, key, file);
  if (text.empty()) {
    setting = 0;
  } else if (const auto number = ReadSettingNumber(text)) {
    setting = *number;
  }
}

}  // namespace

void LoadSettings(SettingsPlatform& platform, const std::string& applicationFolder, BgmSettings& settings) {
  const std::string file = SettingsFilePath(applicationFolder);
  ReadNumberSetting(platform, kKeyBgmMode, file, settings.BgmMode);
  ReadNumberSetting(platform, kKeyBgmRepeatTrack, file, settings.BgmRepeatTrack);

  settings.BgmFile = ReadIniString(platform, kSettingsSection, kKeyBgmFile, file);
  // The file holds the path in Shift-JIS; the platform opens paths in UTF-8.
  if (!settings.BgmFile.empty() && !FileExists(platform, Utf8FromShiftJis(settings.BgmFile))) {
    settings.BgmFile.clear();
  }
  // A file mode without a file to play falls back to no music; a CD mode keeps its value.
  if (settings.BgmFile.empty() && settings.BgmMode == 2) settings.BgmMode = 0;
}

bool FileExists(SettingsPlatform& platform, const std::string& path) {
  std::string candidate = path;
  // In UTF-8 a backslash byte is always a backslash, never part of another character.
  if (!candidate.empty() && candidate.back() == '\\') candidate.pop_back();
  if (candidate.empty()) return false;
  return platform.CanOpenForReading(candidate);
}

}  // namespace quorvel
