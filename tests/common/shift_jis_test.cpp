// The Shift-JIS walk. The fixtures are written as bytes: "ソ" is 83 5C and "表" is 95 5C,
// whose trail byte is the backslash; "ア" is 83 41, whose trail byte is the letter A.
#include "common/shift_jis.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

const std::string kSo = "\x83\x5c";   // ソ
const std::string kHyo = "\x95\x5c";  // 表
const std::string kA = "\x83\x41";    // ア
const std::string kKana = "\xb1";     // ｱ, half-width: one byte

TEST(ShiftJis, FindsTheLastBackslashCharacterNeverATrailByte) {
  struct Case {
    std::string text;
    std::size_t expected;
  } const cases[] = {
      {"C:\\Saver\\Quorvel.scr", 8},
      {"C:\\" + kSo + "\\Quorvel.scr", 5},
      {"C:\\" + kHyo + kSo + "Quorvel.scr", 2},
      {kHyo, std::string::npos},
      {"", std::string::npos},
      {"\\", 0},
      {"abc\x95", std::string::npos},  // a lead byte cut off at the end is a character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text of " + std::to_string(c.text.size()) + " bytes");
    EXPECT_EQ(ShiftJisFindLast(c.text, '\\'), c.expected);
  }
}

TEST(ShiftJis, LastCharactersAndUpperCaseLeaveDoubleByteCharactersWhole) {
  struct Case {
    std::string text;
    std::string lastThree;
    std::string upper;
  } const cases[] = {
      {"song.mp3", "mp3", "SONG.MP3"},
      {"a.Wav", "Wav", "A.WAV"},
      {"ab", "ab", "AB"},
      {"", "", ""},
      {"x." + kA + "p3", kA + "p3", "X." + kA + "P3"},  // the A of ア stays a trail byte
      {kKana + "wav", "wav", kKana + "WAV"},
      {"mp" + kSo, "mp" + kSo, "MP" + kSo},
      {"err" + kA, "rr" + kA, "ERR" + kA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upper);
    EXPECT_EQ(std::string(ShiftJisLastCharacters(c.text, 3)), c.lastThree);
    EXPECT_EQ(ShiftJisUpper(c.text), c.upper);
  }
}

TEST(ShiftJis, CharacterOffsetsStepOverWholeCharacters) {
  const std::string text = "/" + kA + "s";
  EXPECT_EQ(ShiftJisCharacterOffset(text, 1), 1u);
  EXPECT_EQ(ShiftJisCharacterOffset(text, 2), 3u);
  EXPECT_EQ(ShiftJisCharacterOffset(text, 3), std::string::npos);
  EXPECT_EQ(std::string(ShiftJisLastCharacter(text)), "s");
  EXPECT_TRUE(ShiftJisEqualIgnoringCase("bgm" + kA, "BGM" + kA));
  EXPECT_FALSE(ShiftJisEqualIgnoringCase("\x83\x61", "\x83\x41")) << "trail bytes compare exactly";
}

}  // namespace
}  // namespace quorvel
