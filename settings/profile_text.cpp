#include "settings/profile_text.h"

#include <vector>

#include "common/shift_jis.h"
#include "common/text.h"

namespace quorvel {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The name of a section line ("[name]"); false for any other line.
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

Location Find(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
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

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  const std::vector<std::string> lines = Lines(text);
  const Location where = Find(lines, section, key);
  if (!where.keyFound) return std::nullopt;
  std::string_view lineKey, value;
  KeyAndValue(lines[where.keyLine], lineKey, value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
  std::vector<std::string> lines = Lines(text);
  const Location where = Find(lines, section, key);
  std::string entry = std::string(key) + "=" + std::string(value);
  if (where.keyFound) {
    lines[where.keyLine] = std::move(entry);
  } else if (where.sectionFound) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where.afterSection), std::move(entry));
  } else {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(std::move(entry));
  }
  return Text(lines);
}

std::string WithoutProfileKey(std::string_view text, std::string_view section, std::string_view key) {
  std::vector<std::string> lines = Lines(text);
  const Location where = Find(lines, section, key);
  if (!where.keyFound) return std::string(text);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(where.keyLine));
  return Text(lines);
}

}  // namespace quorvel
