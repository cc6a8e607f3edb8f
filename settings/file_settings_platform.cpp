#include "settings/file_settings_platform.h"

#include "settings/profile_text.h"

namespace quorvel {

std::string FileSettingsPlatform::ProfileRead(const std::string& section, const std::string& key,
                                              const std::string& file) {
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return "";
  std::string value = FindProfileValue(*text, section, key).value_or("");
  if (value.size() > kMaxProfileValueBytes) value.resize(kMaxProfileValueBytes);
  return value;
}

bool FileSettingsPlatform::ProfileWrite(const std::string& section, const std::string& key,
                                        const std::string& value, const std::string& file) {
  const std::optional<std::string> text = ReadWholeFile(file);
  return text && ReplaceWholeFile(file, WithProfileValue(*text, section, key, value));
}

bool FileSettingsPlatform::ProfileHasKey(const std::string& section, const std::string& key,
                                         const std::string& file) {
  const std::optional<std::string> text = ReadWholeFile(file);
  return text && FindProfileValue(*text, section, key).has_value();
}

bool FileSettingsPlatform::ProfileDelete(const std::string& section, const std::string& key,
                                         const std::string& file) {
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return false;
  if (!FindProfileValue(*text, section, key)) return true;  // nothing to write
  return ReplaceWholeFile(file, WithoutProfileKey(*text, section, key));
}

}  // namespace quorvel
