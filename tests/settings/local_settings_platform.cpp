#include "settings/local_settings_platform.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "settings/store_platform.h"

namespace quorvel {

std::optional<std::string> LocalSettingsPlatform::ReadWholeFile(const std::string& path) {
  const std::string local = LocalPath(path);
  struct stat info {};
  if (stat(local.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::string();
    return std::nullopt;
  }
  std::ifstream in(local, std::ios::binary);
  if (!S_ISREG(info.st_mode) || !in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool LocalSettingsPlatform::ReplaceWholeFile(const std::string& path, const std::string& bytes) {
  const std::string local = LocalPath(path);
  const std::string fresh = local + ".new";
  bool written = false;
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    written = static_cast<bool>(out << bytes) && static_cast<bool>(out.flush());
  }
  if (written && std::rename(fresh.c_str(), local.c_str()) == 0) return true;
  std::remove(fresh.c_str());
  return false;
}

bool LocalSettingsPlatform::CanOpenForReading(const std::string& path) {
  const std::string local = LocalPath(path);
  if (local.find_first_of("*?") != std::string::npos) return false;
  struct stat info {};
  if (stat(local.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return static_cast<bool>(std::ifstream(local));
}

std::string LocalSettingsPlatform::LocalPath(const std::string& windowsPath) {
  std::string local = windowsPath;
  for (char& c : local) {
    if (c == '\\') c = '/';
  }
  return local;
}

namespace test {

std::unique_ptr<SettingsPlatform> MakeStorePlatform() { return std::make_unique<LocalSettingsPlatform>(); }

}  // namespace test
}  // namespace quorvel
