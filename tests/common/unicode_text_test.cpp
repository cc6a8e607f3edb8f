// Shift-JIS, UTF-16 and UTF-8 without the system's code page. The Shift-JIS fixtures are
// written as bytes, so that they do not depend on the compiler's own conversion.
#include "common/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  for (const char byte : bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(byte);
    out += kDigits[value >> 4];
    out += kDigits[value & 0xF];
    out += ' ';
  }
  return out;
}

// Texts the programs write or show, and the corners of the table: half-width katakana,
// the bytes Windows maps to the private-use area, a user-defined character, and
// characters whose second byte is a backslash or an ASCII letter.
TEST(UnicodeText, ShiftJisRoundTripsThroughUtf16) {
  struct Case {
    std::string shiftJis;
    std::u16string utf16;
  } const cases[] = {
      {"\x42\x47\x4D\x8B\xE6\x95\xAA", u"BGM区分"},
      {"\x42\x47\x4D\xD8\xCB\xDF\xB0\xC4", u"BGMﾘﾋﾟｰﾄ"},
      {"\x42\x47\x4D\xCC\xA7\xB2\xD9", u"BGMﾌｧｲﾙ"},
      {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", u"ＭＳ Ｐゴシック"},
      {"\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD", u"ファイルを開く"},
      {"C:\\\x83\x5C\x95\x5C\\a.mp3", u"C:\\ソ表\\a.mp3"},
      {"\x5C\x7E", u"\\~"},
      {"\x80\xA0\xFD\xFF", u"\u0080\uF8F0\uF8F1\uF8F3"},
      {"\xF0\x40", u"\uE000"},
      {"\x87\x40\x81\xE0", u"①≒"},
      {"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.shiftJis));
    EXPECT_EQ(Utf16FromShiftJis(c.shiftJis), c.utf16);
    EXPECT_EQ(ShiftJisFromUtf16(c.utf16), c.shiftJis);
  }
}

// Characters with two forms are written as Windows writes them: the standard rows over
// NEC's row 13, that row over IBM's extensions, IBM's over NEC's copy of them.
TEST(UnicodeText, ACharacterWithTwoFormsIsWrittenInWindowsForm) {
  struct Case {
    std::string otherForm;
    std::string written;
  } const cases[] = {
      {"\x87\x90", "\x81\xE0"},  // ≒
      {"\xFA\x4A", "\x87\x54"},  // Ⅰ
      {"\xEE\xEF", "\xFA\x40"},  // ⅰ
      {"\xED\x40", "\xFA\x5C"},  // 纊
      {"\xEE\xF9", "\x81\xCA"},  // ¬
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.otherForm));
    const std::u16string character = Utf16FromShiftJis(c.otherForm);
    EXPECT_EQ(Utf16FromShiftJis(c.written), character);
    EXPECT_EQ(ShiftJisFromUtf16(character), c.written);
  }
}

TEST(UnicodeText, BytesThatNameNoCharacterDecodeAsTheJapaneseDot) {
  struct Case {
    std::string shiftJis;
    std::u16string utf16;
  } const cases[] = {
      {"\x85\x40", u"・"},  // an empty row
      {"\x81\x20", u"・"},  // a lead byte takes the next byte with it, as the walk does
      {"a\x95", u"a・"},    // a lead byte cut off at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.shiftJis));
    EXPECT_EQ(Utf16FromShiftJis(c.shiftJis), c.utf16);
  }
}

// The names a user may give a music file or the programs' folder that Shift-JIS cannot
// hold: such a path must be noticed, never stored with "?" in place of a character.
TEST(UnicodeText, TextThatShiftJisCannotHoldIsRefused) {
  const std::u16string cases[] = {
      u"C:\\Users\\José\\a.mp3",
      u"C:\\김\\a.mp3",
      u"C:\\Music\\\U0001F3B5.mp3",
      u"\u00FC",
      u"\xD800",  // a lone surrogate
  };
  for (const std::u16string& text : cases) {
    SCOPED_TRACE(Utf8FromUtf16(text));
    EXPECT_EQ(ShiftJisFromUtf16(text), std::nullopt);
  }
  EXPECT_EQ(ShiftJisFromUtf8("C:\\王\\a.mp3"), "C:\\\x89\xA4\\a.mp3");
  // Where a text is only shown, each such character is one "?".
  EXPECT_EQ(ShiftJisFromUtf16Replacing(u"é王\U0001F3B5!"), "?\x89\xA4?!");
}

TEST(UnicodeText, Utf8AndUtf16CarryEveryCharacter) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } const cases[] = {
      {"C:\\Jos\xC3\xA9 \xEA\xB9\x80", u"C:\\José 김"},
      {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
      {"\xE2\x82\xAC", u"€"},
      {"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.utf8));
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
  }
  // Malformed input is replaced, never read past.
  EXPECT_EQ(Utf16FromUtf8("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
  EXPECT_EQ(Utf8FromUtf16(u"\xDC00x"), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace quorvel
