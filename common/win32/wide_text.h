// The program's texts as the Windows "W" functions take them. The conversions are the
// program's own (common/unicode_text.h), so the system's code page plays no part:
// Japanese texts show as Japanese and paths keep every character on any Windows.
#pragma once

#include <string>
#include <string_view>

#include "common/unicode_text.h"

namespace quorvel {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

inline std::wstring WideFromUtf16(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

inline std::u16string Utf16FromWide(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

// A Japanese text of the program (a caption, a message, a font's face name).
inline std::wstring WideFromShiftJis(std::string_view text) { return WideFromUtf16(Utf16FromShiftJis(text)); }

// A path, which may hold any character.
inline std::wstring WideFromUtf8(std::string_view text) { return WideFromUtf16(Utf16FromUtf8(text)); }
inline std::string Utf8FromWide(std::wstring_view text) { return Utf8FromUtf16(Utf16FromWide(text)); }

}  // namespace quorvel
