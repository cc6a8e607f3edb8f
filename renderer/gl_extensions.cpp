#include "renderer/gl_extensions.h"

#include <string_view>

namespace quorvel {

bool ListsExtension(const char* list, const char* name) {
  if (list == nullptr || name == nullptr || *name == '\0') return false;
  const std::string_view names(list);
  const std::string_view wanted(name);
  size_t at = 0;
  while (at < names.size()) {
    const size_t end = names.find(' ', at);
    const size_t length = (end == std::string_view::npos ? names.size() : end) - at;
    if (names.substr(at, length) == wanted) return true;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return false;
}

}  // namespace quorvel
