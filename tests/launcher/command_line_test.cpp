#include "launcher/command_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quorvel {
namespace {

TEST(ArgumentsOf, DropsTheProgramPathAndTheBlanksAfterIt) {
  const struct {
    const char* line;
    const char* arguments;
  } cases[] = {
      {"\"C:\\Program Files\\Quorvel.scr\" /p 1234", "/p 1234"},
      {"C:\\WINDOWS\\QUORVEL.SCR /s", "/s"},
      {"C:\\WINDOWS\\QUORVEL.SCR\t \t/c:42", "/c:42"},
      {"\"C:\\Quorvel.scr\"/s", "/s"},
      {"\"C:\\Quorvel.scr\"", ""},
      {"Quorvel.scr", ""},
      {"\"unclosed quote /s", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ArgumentsOf(c.line), c.arguments);
  }
}

TEST(ModeOf, OnlyTheUpperCasedSecondCharacterCounts) {
  const struct {
    const char* arguments;
    StartMode mode;
  } cases[] = {
      {"/p 1234", StartMode::Preview},
      {"/P", StartMode::Preview},
      {"/c", StartMode::Configure},
      {"/c:5678", StartMode::Configure},
      {"/s", StartMode::SaverRunHidingCursor},
      {"-S", StartMode::SaverRunHidingCursor},
      {"xs", StartMode::SaverRunHidingCursor},
      {"", StartMode::SaverRun},
      {"S", StartMode::Nothing},
      {"/", StartMode::Nothing},
      {"/a", StartMode::Nothing},
      {"s/", StartMode::Nothing},
      {"//s", StartMode::Nothing},
      // A double-byte first character: its second byte (0x53 = 'S') is no character.
      {"\x83S", StartMode::Nothing},
      {"\x83Ss", StartMode::SaverRunHidingCursor},
      // A double-byte second character never selects a mode.
      {"/\x82\x72", StartMode::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(ModeOf(c.arguments), c.mode);
  }
}

TEST(PreviewHostOf, ReadsTheHandleFromTheFourthCharacterOn) {
  const struct {
    const char* arguments;
    int32_t host;
  } cases[] = {
      {"/p 1234", 1234},
      {"/p:1234", 1234},
      {"/p   1234", 1234},
      {"/p 12 34", 1234},
      {"/p 1234 5", 12345},
      {"/p 1234x", 1234},
      {"/p 0x10", 0},
      {"/p", 0},
      {"/p ", 0},
      {"/p abc", 0},
      {"/p 2147483647", INT32_MAX},
      {"/p 2147483648", 0},
      {"/p -5", -5},
      {"/p 1e3", 1000},
      {"/p 12.5", 12},
      {"/p 13.5", 14},
      {"/p 1e99", 0},
      {"/\x82\x70 77", 77},  // a double-byte letter counts as one character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(PreviewHostOf(c.arguments), c.host);
  }
}

// Generated command lines of every kind of byte: the readers stay within the text.
TEST(CommandLineFuzz, GeneratedCommandLinesReadSafely) {
  std::mt19937 random(4);
  for (int round = 0; round < 20000; ++round) {
    std::string line(random() % 24, ' ');
    for (char& c : line) {
      const unsigned pick = random() % 4;
      c = pick == 0   ? static_cast<char>(random() % 256)
          : pick == 1 ? "/-pPcCsS"[random() % 8]
          : pick == 2 ? "0123456789"[random() % 10]
                      : " \"\t.e+-\x81\x9f\xe0\xfc"[random() % 11];
    }
    SCOPED_TRACE(line);
    const std::string_view arguments = ArgumentsOf(line);
    ASSERT_LE(arguments.size(), line.size());
    const StartMode mode = ModeOf(arguments);
    EXPECT_EQ(mode == StartMode::SaverRun, arguments.empty());
    PreviewHostOf(arguments);
  }
}

}  // namespace
}  // namespace quorvel
