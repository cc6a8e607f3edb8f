#include "support/win32/install_folder.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "support/win32/process.h"

namespace quorvel::test {
namespace {

// The settings keys in Shift-JIS: "BGM区分", "BGMﾘﾋﾟｰﾄ", "BGMﾌｧｲﾙ".
constexpr char kModeKey[] = "BGM\x8B\xE6\x95\xAA";
constexpr char kRepeatKey[] = "BGM\xD8\xCB\xDF\xB0\xC4";
constexpr char kFileKey[] = "BGM\xCC\xA7\xB2\xD9";

std::string NewTempFolder() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  static unsigned serial = 0;
  for (;;) {
    std::string path = std::string(base) + "quorvel-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++serial) + "\\";
    if (CreateDirectoryA(path.c_str(), nullptr)) return path;
  }
}

void RemoveFolder(const std::string& path) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((path + "*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveFolder(path + name + "\\");
      else DeleteFileA((path + name).c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace

InstallFolder::InstallFolder(Renderer renderer) : path_(NewTempFolder()) {
  const std::string products = ProductFolder();
  CopyFileA((products + "Quorvel.scr").c_str(), Scr().c_str(), FALSE);
  if (renderer == WithRenderer)
    CopyFileA((products + "Quorvel.dll").c_str(), (path_ + "Quorvel.dll").c_str(), FALSE);
}

InstallFolder::~InstallFolder() { RemoveFolder(path_); }

void InstallFolder::WriteSettings(const std::string& mode, const std::string& repeatTrack,
                                  const std::string& file) const {
  // The bytes themselves: the system's profile writer would convert the keys through a
  // code page that need not be Japanese.
  std::ofstream(Ini(), std::ios::binary | std::ios::trunc) << "[Section]\r\n"
                                                           << kModeKey << "=" << mode << "\r\n"
                                                           << kRepeatKey << "=" << repeatTrack << "\r\n"
                                                           << kFileKey << "=" << file << "\r\n";
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

std::string ReadBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

std::string InstallFolder::Put(const std::string& source, const std::string& name) const {
  std::string target = path_ + name;
  CopyFileA(source.c_str(), target.c_str(), FALSE);
  return target;
}

}  // namespace quorvel::test
