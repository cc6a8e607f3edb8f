// Text between the program's three encodings, without asking the system: Shift-JIS (the
// code page 932 of Japanese Windows, in which the program's own texts and Quorvel.ini are
// written), UTF-16 (what the Windows "W" functions take) and UTF-8 (paths that may hold
// any character, in portable code). The system's code page decides nothing here, so a
// Chinese or English Windows shows and saves the same as a Japanese one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Every byte sequence decodes; a pair or byte that names no character gives "・"
// (U+30FB), as Japanese Windows shows it.
std::u16string Utf16FromShiftJis(std::string_view text);

// Nothing when a character has no Shift-JIS form (é, 김, emoji...). Where Windows knows
// two forms of one character, the one it writes is chosen.
std::optional<std::string> ShiftJisFromUtf16(std::u16string_view text);

// For texts only shown or compared with ASCII words (a device's reply, an error text in
// the system's language): each character without a Shift-JIS form becomes "?", as
// Windows' own "A" functions answer.
std::string ShiftJisFromUtf16Replacing(std::u16string_view text);

// Lone surrogates and malformed UTF-8 become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

std::string Utf8FromShiftJis(std::string_view text);
std::optional<std::string> ShiftJisFromUtf8(std::string_view text);

}  // namespace quorvel
