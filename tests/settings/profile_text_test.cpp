// The profile file's text as the program changes it: the exact bytes, since Quorvel.ini
// must come out the same on every system. The keys are written as Shift-JIS bytes.
#include "settings/profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

const std::string kMode = "BGM\x8b\xe6\x95\xaa";       // BGM区分
const std::string kTrack = "BGM\xd8\xcb\xdf\xb0\xc4";  // BGMﾘﾋﾟｰﾄ
const std::string kFile = "BGM\xcc\xa7\xb2\xd9";       // BGMﾌｧｲﾙ

TEST(ProfileText, ASaveFromNothingWritesTheSectionAndTheKeysInOrder) {
  std::string text;
  text = WithProfileValue(text, "Section", kMode, " 2");
  text = WithProfileValue(text, "Section", kTrack, " 0");
  text = WithProfileValue(text, "Section", kFile, "C:\\\x89\xb9\x8a\x79\\a.mp3");  // 音楽
  EXPECT_EQ(text, "[Section]\r\n" + kMode + "= 2\r\n" + kTrack + "= 0\r\n" + kFile +
                      "=C:\\\x89\xb9\x8a\x79\\a.mp3\r\n");
}

// A second save changes the values in their lines and adds nothing: the fault to avoid
// is a key that no longer matches itself and comes back as a second one.
TEST(ProfileText, ChangesKeepEveryOtherLineAsItWas) {
  const std::string before = "; written by hand\r\n[Other]\r\nx=1\r\n\r\n[section]\r\n" + kMode + " = 1\r\n" +
                             kTrack + "=3\r\n\r\n[Last]\r\ny=2\r\n";
  struct Case {
    const char* name;
    std::string after;
    std::string expected;
  } const cases[] = {
      {"an existing key", WithProfileValue(before, "Section", kTrack, " 0"),
       "; written by hand\r\n[Other]\r\nx=1\r\n\r\n[section]\r\n" + kMode + " = 1\r\n" + kTrack +
           "= 0\r\n\r\n[Last]\r\ny=2\r\n"},
      {"a new key after the section's last key", WithProfileValue(before, "Section", kFile, "a"),
       "; written by hand\r\n[Other]\r\nx=1\r\n\r\n[section]\r\n" + kMode + " = 1\r\n" + kTrack + "=3\r\n" +
           kFile + "=a\r\n\r\n[Last]\r\ny=2\r\n"},
      {"a key removed", WithoutProfileKey(before, "SECTION", kMode),
       "; written by hand\r\n[Other]\r\nx=1\r\n\r\n[section]\r\n" + kTrack + "=3\r\n\r\n[Last]\r\ny=2\r\n"},
      {"a missing key removed", WithoutProfileKey(before, "Section", kFile), before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.after, c.expected);
  }
}

TEST(ProfileText, AValueIsFoundOnlyWhereItsKeyIs) {
  const std::string text = "[Section]\n" + kMode + "=\n" + kTrack + "= ' 7 ' \n";
  EXPECT_EQ(FindProfileValue(text, "Section", kMode), "");
  EXPECT_EQ(FindProfileValue(text, "Section", kTrack), " 7 ");
  EXPECT_EQ(FindProfileValue(text, "Section", kFile), std::nullopt);
  EXPECT_EQ(FindProfileValue(text, "Other", kMode), std::nullopt);
  EXPECT_EQ(FindProfileValue("", "Section", kMode), std::nullopt);
}

}  // namespace
}  // namespace quorvel
