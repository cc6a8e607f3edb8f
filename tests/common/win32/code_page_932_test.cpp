// The program's own Shift-JIS table against the one Windows uses for code page 932: every
// byte pair decodes to the same character, and every character Windows can write in
// Shift-JIS is written with the same bytes. Asked of the system by number, so the test
// holds whatever code page the prefix runs in.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/shift_jis.h"
#include "common/unicode_text.h"

namespace quorvel {
namespace {

constexpr UINT kShiftJis = 932;

std::u16string SystemDecode(const std::string& bytes) {
  wchar_t units[4] = {};
  const int count = MultiByteToWideChar(kShiftJis, 0, bytes.data(), static_cast<int>(bytes.size()), units, 4);
  return std::u16string(units, units + (count > 0 ? count : 0));
}

TEST(CodePage932, EveryDoubleBytePairDecodesAsWindowsDecodesIt) {
  int differences = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsShiftJisLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string system = SystemDecode(pair);
      // Windows decodes an undefined pair to its default character or to two; only the
      // pairs it reads as one character are held against ours.
      if (system.size() != 1 || system == u"\u30FB") continue;
      if (Utf16FromShiftJis(pair) != system && ++differences <= 10) {
        ADD_FAILURE() << std::hex << "pair " << lead << " " << trail << ": ours "
                      << static_cast<unsigned>(Utf16FromShiftJis(pair)[0]) << ", Windows "
                      << static_cast<unsigned>(system[0]);
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(CodePage932, EveryCharacterIsWrittenWithTheBytesWindowsWrites) {
  int differences = 0;
  // Without best fit: Windows would otherwise write a look-alike for some characters
  // without saying so, which a path must never get.
  for (unsigned unit = 1; unit < 0x10000; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const wchar_t character = static_cast<wchar_t>(unit);
    char bytes[4] = {};
    BOOL defaulted = FALSE;
    const int count =
        WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, &character, 1, bytes, 4, nullptr, &defaulted);
    const std::optional<std::string> ours = ShiftJisFromUtf16(std::u16string(1, static_cast<char16_t>(unit)));
    const bool windowsHasIt = count > 0 && !defaulted;
    const bool same =
        windowsHasIt ? ours == std::string(bytes, static_cast<std::size_t>(count)) : !ours.has_value();
    if (!same && ++differences <= 10) ADD_FAILURE() << std::hex << "U+" << unit;
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace quorvel
