#include "settings/win32/profile_settings_platform.h"

#include <windows.h>

#include "common/win32/handles.h"
#include "common/win32/wide_text.h"

namespace quorvel {
namespace {

// An empty owner when the file does not open; the error stays for GetLastError.
OwnedHandle OwnedFile(HANDLE file) { return OwnedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file); }

OwnedHandle OpenForReading(const std::wstring& path) {
  return OwnedFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::optional<std::string> ReadAll(HANDLE file) {
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
    if (read == 0) return bytes;
    bytes.append(buffer, read);
  }
  return std::nullopt;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file);
}

}  // namespace

std::optional<std::string> Win32SettingsPlatform::ReadWholeFile(const std::string& path) {
  const OwnedHandle file = OpenForReading(WideFromUtf8(path));
  if (!file) {
    const DWORD error = GetLastError();
    lastApiResult_ = 0;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    return std::nullopt;
  }
  std::optional<std::string> bytes = ReadAll(file.Get());
  lastApiResult_ = bytes.has_value();
  return bytes;
}

bool Win32SettingsPlatform::ReplaceWholeFile(const std::string& path, const std::string& bytes) {
  // Written beside the file first and moved over it in one step: a full disk or a crash
  // leaves the old file whole, never half of the new one.
  const std::wstring target = WideFromUtf8(path);
  const std::wstring fresh = target + L".new";
  bool written = false;
  {
    const OwnedHandle file = OwnedFile(
        CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    written = file && WriteAll(file.Get(), bytes);
  }
  const bool replaced = written && MoveFileExW(fresh.c_str(), target.c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!replaced) DeleteFileW(fresh.c_str());
  lastApiResult_ = replaced;
  return replaced;
}

bool Win32SettingsPlatform::CanOpenForReading(const std::string& path) {
  // Folders and names with wildcards do not open; neither does a file locked against
  // readers. The file is closed again at once.
  return static_cast<bool>(OpenForReading(WideFromUtf8(path)));
}

}  // namespace quorvel
