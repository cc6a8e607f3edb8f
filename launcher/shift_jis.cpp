#include "launcher/shift_jis.h"

namespace quorvel {

bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t ShiftJisCharacterLength(std::string_view text, std::size_t offset) {
  const bool lead = IsShiftJisLeadByte(static_cast<unsigned char>(text[offset]));
  return lead && offset + 1 < text.size() ? 2 : 1;
}

std::size_t ShiftJisCharacterOffset(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index; ++i) {
    if (offset >= text.size()) return std::string_view::npos;
    offset += ShiftJisCharacterLength(text, offset);
  }
  return offset < text.size() ? offset : std::string_view::npos;
}

std::string_view ShiftJisLastCharacter(std::string_view text) {
  std::size_t offset = 0;
  std::size_t last = 0;
  while (offset < text.size()) {
    last = offset;
    offset += ShiftJisCharacterLength(text, offset);
  }
  return text.substr(last);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool ShiftJisEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t offset = 0;
  while (offset < a.size()) {
    const std::size_t length = ShiftJisCharacterLength(a, offset);
    if (ShiftJisCharacterLength(b, offset) != length) return false;
    if (length == 1) {
      if (AsciiUpper(a[offset]) != AsciiUpper(b[offset])) return false;
    } else if (a.substr(offset, 2) != b.substr(offset, 2)) {
      return false;
    }
    offset += length;
  }
  return true;
}

}  // namespace quorvel
