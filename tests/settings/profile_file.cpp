#include "settings/profile_file.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "common/shift_jis.h"
#include "common/text.h"

namespace quorvel {
namespace {

std::vector<std::string> ReadLines(const std::string& path, bool& opened) {
  std::vector<std::string> lines;
  std::ifstream in(ProfileFileSettingsPlatform::LocalPath(path), std::ios::binary);
  opened = static_cast<bool>(in);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The name of a section line ("[name]"), or nothing for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return false;
  const std::size_t close = line.find(']');
  name = TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
  return true;
}

// The key and value of a "key=value" line.
bool KeyAndValue(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  key = TrimBlanks(line.substr(0, equals));
  value = TrimBlanks(line.substr(equals + 1));
  return true;
}

struct Location {
  bool sectionFound = false;
  std::size_t afterSection = 0;  // index after the last line that belongs to the section
  bool keyFound = false;
  std::size_t keyLine = 0;
};

Location Find(const std::vector<std::string>& lines, std::string_view section,
              std::string_view key) {
  Location where;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view name;
    if (SectionName(lines[i], name)) {
      if (where.sectionFound) break;  // the first matching section is the one used
      inSection = ShiftJisEqualIgnoringCase(name, section);
      if (inSection) {
        where.sectionFound = true;
        where.afterSection = i + 1;
      }
      continue;
    }
    if (!inSection) continue;
    std::string_view lineKey, value;
    if (KeyAndValue(lines[i], lineKey, value)) {
      where.afterSection = i + 1;
      if (!where.keyFound && ShiftJisEqualIgnoringCase(lineKey, key)) {
        where.keyFound = true;
        where.keyLine = i;
      }
    }
  }
  return where;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(ProfileFileSettingsPlatform::LocalPath(path),
                    std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out.flush());
}

}  // namespace

bool HasProfileKey(const std::string& path, const std::string& section, const std::string& key) {
  bool opened = false;
  return Find(ReadLines(path, opened), section, key).keyFound;
}

bool RemoveProfileKey(const std::string& path, const std::string& section,
                      const std::string& key) {
  bool opened = false;
  std::vector<std::string> lines = ReadLines(path, opened);
  const Location where = Find(lines, section, key);
  if (!where.keyFound) return true;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(where.keyLine));
  return WriteLines(path, lines);
}

std::string ReadProfileValue(const std::string& path, const std::string& section,
                             const std::string& key) {
  bool opened = false;
  const std::vector<std::string> lines = ReadLines(path, opened);
  const Location where = Find(lines, section, key);
  if (!where.keyFound) return "";
  std::string_view lineKey, value;
  KeyAndValue(lines[where.keyLine], lineKey, value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, kMaxProfileValueBytes));
}

bool WriteProfileValue(const std::string& path, const std::string& section,
                       const std::string& key, const std::string& value) {
  bool opened = false;
  std::vector<std::string> lines = ReadLines(path, opened);
  const Location where = Find(lines, section, key);
  const std::string entry = key + "=" + value;
  if (where.keyFound) {
    lines[where.keyLine] = entry;
  } else if (where.sectionFound) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where.afterSection), entry);
  } else {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  }
  return WriteLines(path, lines);
}

std::string ProfileFileSettingsPlatform::ProfileRead(const std::string& section,
                                                           const std::string& key,
                                                           const std::string& file) {
  return ReadProfileValue(file, section, key);
}

bool ProfileFileSettingsPlatform::ProfileWrite(const std::string& section,
                                                     const std::string& key,
                                                     const std::string& value,
                                                     const std::string& file) {
  return WriteProfileValue(file, section, key, value);
}

bool ProfileFileSettingsPlatform::ProfileHasKey(const std::string& section, const std::string& key,
                                                const std::string& file) {
  return HasProfileKey(file, section, key);
}

bool ProfileFileSettingsPlatform::ProfileDelete(const std::string& section, const std::string& key,
                                                const std::string& file) {
  return RemoveProfileKey(file, section, key);
}

bool ProfileFileSettingsPlatform::CanOpenForReading(const std::string& path) {
  const std::string local = LocalPath(path);
  if (local.find_first_of("*?") != std::string::npos) return false;
  struct stat info {};
  if (stat(local.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return static_cast<bool>(std::ifstream(local));
}

std::string ProfileFileSettingsPlatform::LocalPath(const std::string& windowsPath) {
  std::string local = windowsPath;
  for (std::size_t i = 0; i < local.size(); i += ShiftJisCharacterLength(local, i)) {
    if (local[i] == '\\') local[i] = '/';
  }
  return local;
}

}  // namespace quorvel
