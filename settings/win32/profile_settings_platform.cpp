#include "settings/win32/profile_settings_platform.h"

#include <windows.h>

#include <array>
#include <cstring>

namespace quorvel {
namespace {

// The profile reader with a 256-byte result buffer, read up to its first NUL.
std::string ReadProfile(const std::string& section, const std::string& key, const char* fallback,
                        const std::string& file, int32_t& lastApiResult) {
  std::array<char, 256> buffer{};
  lastApiResult = static_cast<int32_t>(GetPrivateProfileStringA(
      section.c_str(), key.c_str(), fallback, buffer.data(), static_cast<DWORD>(buffer.size()),
      file.c_str()));
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

}  // namespace

std::string Win32SettingsPlatform::ProfileRead(const std::string& section,
                                                     const std::string& key,
                                                     const std::string& file) {
  return ReadProfile(section, key, "", file, lastApiResult_);
}

bool Win32SettingsPlatform::ProfileWrite(const std::string& section,
                                               const std::string& key,
                                               const std::string& value,
                                               const std::string& file) {
  // Section and key travel in 128-character buffers; longer names are cut there.
  std::array<char, 128> sectionBuffer{};
  std::array<char, 128> keyBuffer{};
  section.copy(sectionBuffer.data(), sectionBuffer.size() - 1);
  key.copy(keyBuffer.data(), keyBuffer.size() - 1);
  lastApiResult_ = WritePrivateProfileStringA(sectionBuffer.data(), keyBuffer.data(),
                                             value.c_str(), file.c_str());
  return lastApiResult_ != 0;
}

bool Win32SettingsPlatform::ProfileHasKey(const std::string& section, const std::string& key,
                                          const std::string& file) {
  // The reader answers a missing key with the default it was given, and a present one
  // with its value: only a missing key answers two different defaults with themselves.
  return ReadProfile(section, key, "?1", file, lastApiResult_) != "?1" ||
         ReadProfile(section, key, "?2", file, lastApiResult_) != "?2";
}

bool Win32SettingsPlatform::ProfileDelete(const std::string& section, const std::string& key,
                                          const std::string& file) {
  // No value: the profile writer removes the key.
  lastApiResult_ = WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, file.c_str());
  return lastApiResult_ != 0;
}

bool Win32SettingsPlatform::CanOpenForReading(const std::string& path) {
  // Folders and names with wildcards do not open; neither does a file locked against
  // readers. The file is closed again at once.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);  // opened only to learn that it opens
  return true;
}

}  // namespace quorvel
