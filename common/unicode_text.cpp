#include "common/unicode_text.h"

#include <array>
#include <cstdint>
#include <vector>

#include "common/shift_jis.h"
#include "common/shift_jis_table.h"

namespace quorvel {
namespace {

constexpr char16_t kUnknownJapanese = u'\u30FB';
constexpr char16_t kReplacement = u'\uFFFD';
constexpr unsigned char kFirstTrail = 0x40;
constexpr unsigned char kLastTrail = 0xFC;

std::size_t LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }

char16_t DoubleByteUnit(unsigned char lead, unsigned char trail) {
  if (trail < kFirstTrail || trail > kLastTrail) return 0;
  return kShiftJisDoubleByteUnits[LeadIndex(lead) * kShiftJisTrailCount + (trail - kFirstTrail)];
}

// Code page 932's single bytes: ASCII, half-width katakana, and the few bytes Windows
// maps to the private-use area.
char16_t SingleByteUnit(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte == 0x80) return u'\u0080';
  if (byte == 0xA0) return u'\uF8F0';
  if (byte >= 0xA1 && byte <= 0xDF) return static_cast<char16_t>(0xFF61 + (byte - 0xA1));
  if (byte >= 0xFD) return static_cast<char16_t>(0xF8F1 + (byte - 0xFD));
  return kUnknownJapanese;
}

// The lead bytes in the order whose first form of a character Windows writes: where a
// character has two forms, the standard rows and NEC's row 13 come before IBM's
// extensions (0xFA..0xFC), and those before NEC's copy of them (0xED, 0xEE).
std::vector<unsigned char> LeadsInPreferredOrder() {
  std::vector<unsigned char> leads;
  for (unsigned lead = 0x81; lead <= 0x9F; ++lead) leads.push_back(static_cast<unsigned char>(lead));
  for (unsigned lead = 0xE0; lead <= 0xEC; ++lead) leads.push_back(static_cast<unsigned char>(lead));
  for (unsigned lead = 0xFA; lead <= 0xFC; ++lead) leads.push_back(static_cast<unsigned char>(lead));
  for (unsigned lead = 0xED; lead <= 0xF9; ++lead) leads.push_back(static_cast<unsigned char>(lead));
  return leads;
}

// UTF-16 code unit to its Shift-JIS form (a byte, or lead << 8 | trail); 0 for none.
// U+0000 is the one character whose form is 0, and is handled before a lookup.
const std::vector<uint16_t>& EncodingTable() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> forms(0x10000, 0);
    for (unsigned byte = 1; byte <= 0xFF; ++byte) {
      if (IsShiftJisLeadByte(static_cast<unsigned char>(byte))) continue;
      const char16_t unit = SingleByteUnit(static_cast<unsigned char>(byte));
      if (unit != kUnknownJapanese && forms[unit] == 0) forms[unit] = static_cast<uint16_t>(byte);
    }
    for (const unsigned char lead : LeadsInPreferredOrder()) {
      for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        const char16_t unit = DoubleByteUnit(lead, static_cast<unsigned char>(trail));
        if (unit != 0 && forms[unit] == 0) forms[unit] = static_cast<uint16_t>(lead << 8 | trail);
      }
    }
    return forms;
  }();
  return table;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | point >> 12);
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | point >> 18);
    out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t point) {
  if (point < 0x10000) {
    out += static_cast<char16_t>(point);
  } else {
    point -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (point >> 10));
    out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
  }
}

// The code point that starts at `offset`, advancing it; malformed input gives U+FFFD
// and advances one byte.
char32_t NextUtf8Point(std::string_view text, std::size_t& offset) {
  const auto byte = static_cast<unsigned char>(text[offset]);
  std::size_t length = 1;
  char32_t point = byte;
  char32_t least = 0;
  if (byte >= 0xF0 && byte <= 0xF4) {
    length = 4, point = byte & 0x07, least = 0x10000;
  } else if (byte >= 0xE0) {
    length = 3, point = byte & 0x0F, least = 0x800;
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    length = 2, point = byte & 0x1F, least = 0x80;
  } else if (byte >= 0x80) {
    ++offset;
    return kReplacement;
  }
  if (offset + length > text.size()) {
    ++offset;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[offset + i]);
    if ((next & 0xC0) != 0x80) {
      ++offset;
      return kReplacement;
    }
    point = point << 6 | (next & 0x3F);
  }
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (point < least || point > 0x10FFFF || surrogate) {
    ++offset;
    return kReplacement;
  }
  offset += length;
  return point;
}

}  // namespace

std::u16string Utf16FromShiftJis(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t length = ShiftJisCharacterLength(text, offset);
    const auto first = static_cast<unsigned char>(text[offset]);
    if (length == 2) {
      const char16_t unit = DoubleByteUnit(first, static_cast<unsigned char>(text[offset + 1]));
      out += unit != 0 ? unit : kUnknownJapanese;
    } else {
      out += IsShiftJisLeadByte(first) ? kUnknownJapanese : SingleByteUnit(first);
    }
    offset += length;
  }
  return out;
}

namespace {

// Appends the unit's Shift-JIS form; false when it has none.
bool AppendShiftJis(std::string& out, char16_t unit) {
  if (unit == 0) {
    out += '\0';
    return true;
  }
  const uint16_t form = EncodingTable()[unit];
  if (form == 0) return false;
  if (form > 0xFF) out += static_cast<char>(form >> 8);
  out += static_cast<char>(form & 0xFF);
  return true;
}

}  // namespace

std::optional<std::string> ShiftJisFromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    if (!AppendShiftJis(out, unit)) return std::nullopt;
  }
  return out;
}

std::string ShiftJisFromUtf16Replacing(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AppendShiftJis(out, text[i])) continue;
    out += '?';
    // A pair of surrogates is one character: one "?".
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10 | (text[i + 1] - 0xDC00)));
      ++i;
    } else {
      const bool lone = IsHighSurrogate(unit) || IsLowSurrogate(unit);
      AppendUtf8(out, lone ? kReplacement : unit);
    }
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) AppendUtf16(out, NextUtf8Point(text, offset));
  return out;
}

std::string Utf8FromShiftJis(std::string_view text) { return Utf8FromUtf16(Utf16FromShiftJis(text)); }

std::optional<std::string> ShiftJisFromUtf8(std::string_view text) {
  return ShiftJisFromUtf16(Utf16FromUtf8(text));
}

}  // namespace quorvel
