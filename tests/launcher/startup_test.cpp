#include "launcher/startup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// Records what Main asks of the platform, in order, as short words.
class RecordingPlatform : public StartupPlatform {
 public:
  std::string arguments;
  std::vector<std::string> busyTitles;
  bool rendererPresent = true;
  int32_t counterAfterHide = -1;
  int32_t savedCursorCount = 0;  // what Main keeps of the hide, as the program's value
  std::vector<std::string> calls;
  std::string messageText, messageCaption;

  bool WindowTitled(const char* title) override {
    calls.push_back(std::string("find ") + title);
    for (const std::string& busy : busyTitles)
      if (busy == title) return true;
    return false;
  }
  std::string CommandLineArguments() override { return arguments; }
  std::string ApplicationFolder() override { return "C:\\Savers"; }
  void LoadSettings() override { calls.push_back("settings"); }
  bool FileExists(const std::string& path) override {
    calls.push_back("exists " + path);
    return rendererPresent;
  }
  void ShowMessage(const char* text, const char* caption) override {
    calls.push_back("message");
    messageText = text;
    messageCaption = caption;
  }
  int32_t HideCursor() override {
    calls.push_back("hide cursor");
    return counterAfterHide;
  }
  void ShowPreview(int32_t host) override { calls.push_back("preview " + std::to_string(host)); }
  void ShowSettingsDialog() override { calls.push_back("dialog"); }
  void LoadRunForm() override { calls.push_back("run form"); }
  void EndProgram() override { calls.push_back("end"); }
};

const std::vector<std::string> kInstanceCheck = {"find Kesmo_Main", "find <Quorvel>"};
const std::vector<std::string> kRendererCheck = {"settings", "exists C:\\Savers\\Quorvel.dll"};

std::vector<std::string> Steps(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct StartCase {
  const char* arguments;
  bool rendererPresent;
  std::vector<std::string> expected;
};

TEST(Main, DispatchesEachCommandLineThroughItsSteps) {
  const std::vector<std::string> missing = {"message", "end"};
  const StartCase cases[] = {
      {"/p 1234", true, Steps({kInstanceCheck, {"preview 1234"}})},
      {"/p 1234", false, Steps({kInstanceCheck, {"preview 1234"}})},
      {"/p", true, Steps({kInstanceCheck, {"preview 0"}})},
      {"/c", true, Steps({kInstanceCheck, kRendererCheck, {"dialog", "end"}})},
      {"/c:5678", true, Steps({kInstanceCheck, kRendererCheck, {"dialog", "end"}})},
      {"/s", true, Steps({kInstanceCheck, kRendererCheck, {"hide cursor", "run form"}})},
      {"-S", true, Steps({kInstanceCheck, kRendererCheck, {"hide cursor", "run form"}})},
      {"", true, Steps({kInstanceCheck, kRendererCheck, {"run form"}})},
      {"S", true, Steps({kInstanceCheck, kRendererCheck, {"end"}})},
      {"/a", true, Steps({kInstanceCheck, kRendererCheck, {"end"}})},
      // Without the renderer every start but the preview shows the message, meaningless
      // command lines included, and ends before anything else.
      {"/s", false, Steps({kInstanceCheck, kRendererCheck, missing})},
      {"", false, Steps({kInstanceCheck, kRendererCheck, missing})},
      {"/c", false, Steps({kInstanceCheck, kRendererCheck, missing})},
      {"/a", false, Steps({kInstanceCheck, kRendererCheck, missing})},
      {"S", false, Steps({kInstanceCheck, kRendererCheck, missing})},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::string("command line \"") + c.arguments + "\", renderer " +
                 (c.rendererPresent ? "present" : "missing"));
    RecordingPlatform platform;
    platform.arguments = c.arguments;
    platform.rendererPresent = c.rendererPresent;
    Main(platform, platform.savedCursorCount);
    EXPECT_EQ(platform.calls, c.expected);
  }
}

TEST(Main, EveryStartEndsAtOnceBesideABusyInstanceAfterBothLookups) {
  for (const char* busy : {"Kesmo_Main", "<Quorvel>"}) {
    for (const char* arguments : {"/s", "", "/c", "/p 1234", "/a"}) {
      SCOPED_TRACE(std::string(busy) + " exists, command line \"" + arguments + "\"");
      RecordingPlatform platform;
      platform.arguments = arguments;
      platform.busyTitles = {busy};
      platform.rendererPresent = false;
      Main(platform, platform.savedCursorCount);
      EXPECT_EQ(platform.calls, Steps({kInstanceCheck, {"end"}}));
    }
  }
}

TEST(Main, KeepsTheCursorCounterOnlyForAnSStart) {
  RecordingPlatform empty;
  empty.counterAfterHide = -7;
  Main(empty, empty.savedCursorCount);
  EXPECT_EQ(empty.savedCursorCount, 0) << "an empty command line leaves the cursor alone";

  RecordingPlatform run;
  run.arguments = "/s";
  run.counterAfterHide = -3;
  Main(run, run.savedCursorCount);
  EXPECT_EQ(run.savedCursorCount, -3);
}

TEST(Main, TheMissingRendererMessageReachesThePlatformInShiftJis) {
  RecordingPlatform platform;
  platform.rendererPresent = false;
  Main(platform, platform.savedCursorCount);
  // "Quorvel.dll が Quorvel.scr と同じﾌｫﾙﾀﾞに見つかりません！" in code page 932.
  const std::string expected =
      "Quorvel.dll \x82\xaa Quorvel.scr \x82\xc6\x93\xaf\x82\xb6\xcc\xab\xd9\xc0\xde\x82\xc9"
      "\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x49";
  EXPECT_EQ(platform.messageText, expected);
  EXPECT_EQ(platform.messageCaption, "Quorvel (ScreenSaver)");
}

// Any command line at all: Main takes exactly one way out and never crashes.
TEST(MainFuzz, GeneratedCommandLinesTakeOneWayOut) {
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    RecordingPlatform platform;
    platform.arguments.resize(random() % 12);
    for (char& c : platform.arguments) c = static_cast<char>(random() % 256);
    platform.rendererPresent = random() % 2;
    Main(platform, platform.savedCursorCount);
    const std::string& last = platform.calls.back();
    const bool oneWayOut = last == "end" || last == "run form" || last.rfind("preview", 0) == 0;
    EXPECT_TRUE(oneWayOut) << last;
  }
}

}  // namespace
}  // namespace quorvel
