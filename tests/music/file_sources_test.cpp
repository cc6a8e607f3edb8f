// The MP3 source (opened under an alias, restarted when it has ended) and the WAV source
// (looped by the sound player).
#include <string>

#include "music/music_fixture.h"

namespace quorvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const char kSongPath[] = "C:\\My Music\\night drive.mp3";
const char kOpenSong[] = "open \"C:\\My Music\\night drive.mp3\" type MPEGVideo Alias MP3Play";

class Mp3SourceTest : public MusicTest {
 protected:
  void SetUp() override {
    settings.BgmFile = kSongPath;
    fake.AddMediaFile(kSongPath, 2'500);
  }
  // One timer tick: a second of playing, then the loop check. Returns what it sent.
  Commands Tick() {
    fake.Advance(1'000);
    fake.ClearLog();
    bgm.Mp3KeepLooping();
    return fake.Commands();
  }
};

TEST_F(Mp3SourceTest, PlayOpensTheQuotedPathAndPlays) {
  bgm.Mp3Play();
  EXPECT_THAT(fake.Commands(), ElementsAre(kOpenSong, "play MP3Play"));
  for (const auto& s : fake.sent) EXPECT_EQ(s.replyLength, 0u) << s.command;
  EXPECT_EQ(fake.MediaMode("MP3Play"), "playing");
  EXPECT_EQ(lastApiResult, kUntouched);
}

TEST_F(Mp3SourceTest, ThePathIsSentAsItStands) {
  const std::string paths[] = {
      "C:\\\x89\xb9\x8a\x79\\\x83\x65\x81\x5b\x83\x7d.mp3",  // 音楽\テーマ.mp3 in Shift-JIS
      "C:\\" + std::string(248, 'a') + ".mp3",               // 255 bytes
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path.size());
    FakeMusicPlatform device;
    device.AddMediaFile(path, 1'000);
    BgmSettings s;
    s.BgmFile = path;
    int32_t last = 0;
    BgmModule module(device, s, last);
    module.Mp3Play();
    EXPECT_THAT(device.Commands(),
                ElementsAre("open \"" + path + "\" type MPEGVideo Alias MP3Play", "play MP3Play"));
    EXPECT_EQ(device.MediaMode("MP3Play"), "playing");
  }
}

TEST_F(Mp3SourceTest, RestartsFromTheBeginningOnlyWhenItHasEnded) {
  bgm.Mp3Play();
  EXPECT_THAT(Tick(), ElementsAre("status MP3Play mode"));
  EXPECT_EQ(fake.sent[0].replyLength, 30u);
  EXPECT_THAT(Tick(), ElementsAre("status MP3Play mode"));
  // 3 s in: the 2.5 s file has ended.
  EXPECT_THAT(Tick(), ElementsAre("status MP3Play mode", "stop MP3Play", "play MP3Play from 0"));
  EXPECT_EQ(fake.MediaMode("MP3Play"), "playing");
  EXPECT_EQ(fake.MediaPositionMs("MP3Play"), 0);
  EXPECT_THAT(Tick(), ElementsAre("status MP3Play mode"));
  EXPECT_EQ(lastApiResult, kUntouched);
}

TEST_F(Mp3SourceTest, PausedFileIsStartedAgainFromItsBeginning) {
  bgm.Mp3Play();
  fake.Advance(700);
  fake.SendMciString("pause MP3Play", nullptr, 0);
  EXPECT_THAT(Tick(), ElementsAre("status MP3Play mode", "stop MP3Play", "play MP3Play from 0"));
  EXPECT_EQ(fake.MediaMode("MP3Play"), "playing");
}

TEST_F(Mp3SourceTest, StopStopsAndClosesTheAlias) {
  bgm.Mp3Play();
  fake.ClearLog();
  bgm.Mp3Stop();
  EXPECT_THAT(fake.Commands(), ElementsAre("stop MP3Play", "close MP3Play"));
  EXPECT_FALSE(fake.AliasOpen("MP3Play"));
  // The alias is free again for a later run.
  bgm.Mp3Play();
  EXPECT_EQ(fake.MediaMode("MP3Play"), "playing");
}

TEST_F(Mp3SourceTest, FileThatCannotBeOpenedStaysSilentAndTicksFailHarmlessly) {
  const char* const paths[] = {"C:\\My Music\\gone.mp3", "", "C:\\My Music"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    FakeMusicPlatform device;
    device.AddMediaFile(kSongPath, 2'500);
    BgmSettings s;
    s.BgmFile = path;
    int32_t last = kUntouched;
    BgmModule module(device, s, last);
    module.Mp3Play();
    EXPECT_EQ(device.sent.size(), 1u) << "no play after a failed open";
    for (int i = 0; i < 3; ++i) {
      device.ClearLog();
      module.Mp3KeepLooping();
      EXPECT_THAT(device.Commands(),
                  ElementsAre("status MP3Play mode", "stop MP3Play", "play MP3Play from 0"));
    }
    module.Mp3Stop();
    EXPECT_FALSE(device.AliasOpen("MP3Play"));
    EXPECT_EQ(last, kUntouched);
  }
}

// The module never clears its mode buffer: after a refused mode query the test is made on
// whatever the platform left there (winmm under Wine empties it).
TEST_F(Mp3SourceTest, FailedModeQueryIsJudgedOnWhatTheBufferHolds) {
  struct Case {
    bool platformEmptiesReply;
    Commands sent;
  };
  const Case cases[] = {
      {true, {"status MP3Play mode", "stop MP3Play", "play MP3Play from 0"}},
      {false, {"status MP3Play mode"}},  // the previous reply still says playing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platformEmptiesReply ? "platform empties the reply" : "platform keeps the reply");
    fake.refusalEmptiesReply = c.platformEmptiesReply;
    bgm.Mp3Play();
    Tick();  // "playing" in the mode buffer
    fake.FailNext("status MP3Play mode", kMciHardware);
    fake.ClearLog();
    bgm.Mp3KeepLooping();
    EXPECT_THAT(fake.Commands(), ElementsAreArray(c.sent));
    bgm.Mp3Stop();
  }
}

using WavSourceTest = MusicTest;

TEST_F(WavSourceTest, PlaysInAnAsynchronousLoopWhenThereIsAWaveDevice) {
  settings.BgmFile = "C:\\My Music\\rain loop.wav";
  fake.playSoundResult = 1;
  bgm.WavPlay();
  ASSERT_EQ(fake.soundCalls.size(), 1u);
  EXPECT_EQ(fake.soundCalls[0].soundName, std::optional<std::string>("C:\\My Music\\rain loop.wav"));
  EXPECT_EQ(fake.soundCalls[0].flags, 9u);
  EXPECT_EQ(lastApiResult, 1);

  fake.playSoundResult = 0;
  bgm.WavStop();
  ASSERT_EQ(fake.soundCalls.size(), 2u);
  EXPECT_EQ(fake.soundCalls[1].soundName, std::nullopt);
  EXPECT_EQ(fake.soundCalls[1].flags, 0u);
  EXPECT_EQ(lastApiResult, 0);
  EXPECT_TRUE(fake.sent.empty()) << "no MCI command for a WAV file";
}

TEST_F(WavSourceTest, WithoutAWaveDeviceNothingIsPlayedButStopStillCalls) {
  fake.waveOutDevices = 0;
  settings.BgmFile = "C:\\My Music\\rain loop.wav";
  bgm.WavPlay();
  EXPECT_TRUE(fake.soundCalls.empty());
  EXPECT_EQ(lastApiResult, kUntouched);
  bgm.WavStop();
  ASSERT_EQ(fake.soundCalls.size(), 1u);
  EXPECT_EQ(fake.soundCalls[0].flags, 0u);
}

}  // namespace
}  // namespace quorvel::test
