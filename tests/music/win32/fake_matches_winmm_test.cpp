// Keeps the fake MCI device honest: the same command strings go to winmm under Wine and
// to the fake, which is given the same world (no CD drive, the MP3 test sound), and both
// must give the same return codes and leave the reply buffers byte for byte alike, also
// when they refuse a command.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "music/fake_music_platform.h"
#include "music/win32/winmm_music_platform.h"
#include "support/win32/music_fixtures.h"

namespace quorvel::test {
namespace {

struct Step {
  std::string command;
  uint32_t replyLength;
};

TEST(FakeMatchesWinmm, SameCodesAndRepliesForTheCommandsOfTheMusic) {
  const std::string song = MusicFixture("short tone.mp3");
  const Step steps[] = {
      {"status MP3Play mode", 30},
      {"open cdaudio", 0},
      {"set cdaudio time format tmsf", 0},
      {"status cdaudio current track", 512},
      {"status cdaudio mode", 255},
      {"play cdaudio from 03:00:00:00", 512},
      {"close cdaudio", 0},
      {"open \"" + MusicFixture("missing tone.mp3") + "\" type MPEGVideo Alias MP3Play", 0},
      {"open " + song + " type MPEGVideo Alias MP3Play", 0},  // unquoted: the blank splits it
      {"open \"" + song + "\" type MPEGVideo Alias MP3Play", 0},
      {"open \"" + song + "\" type MPEGVideo Alias MP3Play", 0},
      {"status MP3Play mode", 30},
      {"play MP3Play", 0},
      {"status MP3Play mode", 30},
      {"play MP3Play from 0", 0},
      {"stop MP3Play", 0},
      {"status MP3Play mode", 30},
      {"close MP3Play", 0},
      {"stop MP3Play", 0},
  };
  WinmmMusicPlatform winmm;
  FakeMusicPlatform fake;
  fake.RemoveCdDrive();
  fake.AddMediaFile(song, 800);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    // Filled beforehand, to see what a refused command does to the buffer.
    char real[512] = "old reply", faked[512] = "old reply";
    const uint32_t realCode =
        winmm.SendMciString(step.command.c_str(), step.replyLength ? real : nullptr, step.replyLength);
    const uint32_t fakeCode =
        fake.SendMciString(step.command.c_str(), step.replyLength ? faked : nullptr, step.replyLength);
    EXPECT_EQ(fakeCode, realCode);
    EXPECT_STREQ(faked, real);
    EXPECT_EQ(std::string(faked, sizeof faked), std::string(real, sizeof real)) << "the whole buffer";
  }
}

TEST(FakeMatchesWinmm, ErrorTextsExistForTheCodesTheFakeGives) {
  WinmmMusicPlatform winmm;
  for (uint32_t code : {kMciUnrecognizedKeyword, kMciUnrecognizedCommand, kMciHardware, kMciInvalidDeviceName,
                        kMciCannotLoadDriver, kMciBadInteger, kMciInternal, kMciExtensionNotFound,
                        kMciOutOfRange, kMciDuplicateAlias, kMciBadTimeFormat}) {
    char text[256] = {};
    EXPECT_TRUE(winmm.GetMciErrorString(code, text, sizeof text)) << code;
    EXPECT_NE(text[0], '\0') << code;
  }
  char text[256] = {};
  EXPECT_FALSE(winmm.GetMciErrorString(1, text, sizeof text)) << "no text for a code outside MCI's";
}

}  // namespace
}  // namespace quorvel::test
