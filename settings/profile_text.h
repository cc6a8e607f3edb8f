// The text of a Windows profile file, read and changed as the system's profile functions
// read and change it, but byte for byte: the bytes of names and values pass untouched
// (Shift-JIS in Quorvel.ini), so no system code page can mangle them.
//
//   [Section]
//   key=value
//
// Section and key names match without regard to the case of ASCII letters (double-byte
// characters are compared whole); blanks around names and values are not part of them;
// a value in one pair of matching quotes is read without them; the first matching
// section and key are the ones used. Lines end in CR LF on writing, CR LF or LF on
// reading.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The value of the key, or nothing when the section or the key is missing.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// The text with key=value set: an existing key's line replaced, a new key after the last
// key of its section, a new section at the end.
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// The text without the key's line; a missing key leaves it as it is.
std::string WithoutProfileKey(std::string_view text, std::string_view section, std::string_view key);

}  // namespace quorvel
