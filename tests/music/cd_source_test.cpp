// The audio CD source: opening, the 200 ms poll with and without a repeat track, the end
// of polling on drive errors, and stopping.
#include <string>

#include "music/music_fixture.h"

namespace quorvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const Commands kPollQueries = {"status cdaudio current track", "status cdaudio number of tracks",
                               "status cdaudio mode"};

Commands With(Commands first, const Commands& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

class CdSourceTest : public MusicTest {
 protected:
  // Four tracks of 10, 8, 6 and 5 seconds.
  void SetUp() override { fake.InsertDisc({10, 8, 6, 5}); }

  // One timer tick: 200 ms of playing, then the poll. Returns what the poll sent.
  Commands Tick() {
    fake.Advance(200);
    fake.ClearLog();
    bgm.CdPoll();
    return fake.Commands();
  }
  // Ticks until the disc has reached `track`, failing after `limit` ticks.
  void TickUntilTrack(int track, int limit = 400) {
    for (int i = 0; i < limit && fake.CdCurrentTrack() != track; ++i) Tick();
    ASSERT_EQ(fake.CdCurrentTrack(), track);
  }
};

TEST_F(CdSourceTest, OpenSetsTheTrackFormatWithoutPlaying) {
  bgm.CdOpen();
  EXPECT_THAT(fake.Commands(), ElementsAre("open cdaudio", "set cdaudio time format tmsf"));
  for (const auto& s : fake.sent) EXPECT_EQ(s.replyLength, 0u) << s.command;
  EXPECT_EQ(fake.CdMode(), "stopped");
  EXPECT_EQ(lastApiResult, 0);
}

TEST_F(CdSourceTest, StopStopsAndClosesTheDevice) {
  bgm.CdOpen();
  Tick();
  fake.ClearLog();
  bgm.CdStop();
  EXPECT_THAT(fake.Commands(), ElementsAre("stop cdaudio", "close cdaudio"));
  EXPECT_EQ(fake.CdMode(), "stopped");
  EXPECT_FALSE(fake.CdOpen());
  EXPECT_EQ(lastApiResult, 0);
}

TEST_F(CdSourceTest, WithoutRepeatTheDiscStartsAndPlaysOn) {
  bgm.CdOpen();
  EXPECT_EQ(Tick(), With(kPollQueries, {"play cdaudio"}));
  EXPECT_TRUE(bgm.CdPollActive());
  EXPECT_EQ(fake.CdMode(), "playing");
  EXPECT_EQ(fake.sent[2].replyLength, 255u) << "the mode buffer offers 255 of its 256 characters";
  EXPECT_EQ(fake.sent[0].replyLength, 512u);
  // While it plays, ticks only ask; the disc runs on into the next tracks.
  TickUntilTrack(3);
  EXPECT_EQ(Tick(), kPollQueries);
}

TEST_F(CdSourceTest, WithoutRepeatAStoppedDiscIsStartedAtEveryTick) {
  bgm.CdOpen();
  Tick();
  fake.Advance(29'000);  // past the end of the disc
  ASSERT_EQ(fake.CdMode(), "stopped");
  // Playing on from the very end stops again at once, so every tick tries again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tick(), With(kPollQueries, {"play cdaudio"})) << "tick " << i;
  EXPECT_TRUE(bgm.CdPollActive());

  // A disc stopped in the middle plays on from where it stands.
  ASSERT_EQ(bgm.MciPlay("cdaudio", "02:00:03:00", ""), 0);
  fake.StopDisc();
  EXPECT_EQ(Tick(), With(kPollQueries, {"play cdaudio"}));
  EXPECT_EQ(fake.CdMode(), "playing");
  EXPECT_EQ(fake.CdCurrentTrack(), 2);
}

TEST_F(CdSourceTest, WithoutRepeatOnlyAStoppedModeStartsTheDisc) {
  bgm.CdOpen();
  Tick();
  fake.PauseDisc();
  EXPECT_EQ(Tick(), kPollQueries) << "a paused disc is left alone";
  EXPECT_EQ(fake.CdMode(), "paused");
  fake.AnswerNext("status cdaudio mode", "stoppedX");  // seven letters decide
  EXPECT_EQ(Tick(), With(kPollQueries, {"play cdaudio"}));
  fake.AnswerNext("status cdaudio mode", "Stopped");  // compared case-sensitively
  fake.StopDisc();
  EXPECT_EQ(Tick(), kPollQueries);
}

TEST_F(CdSourceTest, RepeatTrackJumpsToItsStartAndBackWhenTheNextBegins) {
  settings.BgmRepeatTrack = 3;
  bgm.CdOpen();
  EXPECT_EQ(Tick(), With(kPollQueries, {"status cdaudio position track 3", "play cdaudio from 03:00:00:00"}));
  EXPECT_EQ(fake.CdCurrentTrack(), 3);
  EXPECT_EQ(fake.CdMode(), "playing");

  // Track 3 lasts 6 s: 29 ticks of 200 ms stay inside it and send nothing but the queries.
  for (int i = 0; i < 29; ++i) ASSERT_EQ(Tick(), kPollQueries) << "tick " << i;
  // The tick at which track 4 has begun jumps back.
  EXPECT_EQ(Tick(), With(kPollQueries, {"status cdaudio position track 3", "play cdaudio from 03:00:00:00"}));
  EXPECT_EQ(fake.CdCurrentTrack(), 3);
  EXPECT_TRUE(bgm.CdPollActive());
}

TEST_F(CdSourceTest, RepeatOfTheLastTrackRestartsItWhenTheDiscStops) {
  settings.BgmRepeatTrack = 4;
  bgm.CdOpen();
  Tick();
  fake.Advance(5'000);  // track 4 ends: the disc stops while still in track 4
  ASSERT_EQ(fake.CdMode(), "stopped");
  ASSERT_EQ(fake.CdCurrentTrack(), 4);
  EXPECT_EQ(Tick(), With(kPollQueries, {"status cdaudio position track 4", "play cdaudio from 04:00:00:00"}));
  EXPECT_EQ(fake.CdMode(), "playing");
}

TEST_F(CdSourceTest, RepeatTrackThatTheDiscLacksIsTriedAtEveryTick) {
  settings.BgmRepeatTrack = 9;
  bgm.CdOpen();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Tick(), With(kPollQueries, {"status cdaudio position track 9", "play cdaudio from Error:282"}));
    EXPECT_TRUE(bgm.CdPollActive());
    EXPECT_EQ(fake.CdMode(), "stopped");
    EXPECT_EQ(lastApiResult, static_cast<int32_t>(kMciBadInteger));
  }
}

TEST_F(CdSourceTest, CurrentTrackRepliesWithARepeatTrack) {
  struct Case {
    const char* reply;
    bool keepsPolling;
    bool jumps;
  };
  const Case cases[] = {
      {"3", true, false},    {" 3 ", true, false}, {"03", true, false},  {"1", true, true},
      {"abc", false, false}, {"", false, false},   {"3a", false, false}, {"-", false, false},
  };
  settings.BgmRepeatTrack = 3;
  bgm.CdOpen();
  Tick();  // now in track 3
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("reply '") + c.reply + "'");
    fake.AnswerNext("status cdaudio current track", c.reply);
    const Commands sent = Tick();
    EXPECT_EQ(bgm.CdPollActive(), c.keepsPolling);
    EXPECT_EQ(sent.size(), c.jumps ? 5u : 3u);
  }
}

TEST_F(CdSourceTest, WithoutRepeatTheCurrentTrackIsNotReadAsANumber) {
  bgm.CdOpen();
  Tick();
  fake.AnswerNext("status cdaudio current track", "n/a");
  Tick();
  EXPECT_TRUE(bgm.CdPollActive());
}

TEST_F(CdSourceTest, DriveErrorsEndPollingAtTheFirstTick) {
  struct Case {
    const char* name;
    void (*arrange)(FakeMusicPlatform&);
    Commands sent;
  };
  const Case cases[] = {
      {"no drive", [](FakeMusicPlatform& f) { f.RemoveCdDrive(); }, {"status cdaudio current track"}},
      {"no disc", [](FakeMusicPlatform& f) { f.InsertDisc({}); }, {"status cdaudio current track"}},
      {"track count refused",
       [](FakeMusicPlatform& f) { f.FailNext("status cdaudio number of tracks", kMciHardware); },
       {"status cdaudio current track", "status cdaudio number of tracks"}},
      // A reply that itself holds the letters counts as a failure.
      {"reply with err",
       [](FakeMusicPlatform& f) { f.AnswerNext("status cdaudio current track", "terrain"); },
       {"status cdaudio current track"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMusicPlatform device;
    device.InsertDisc({10, 8});
    BgmSettings cdSettings;
    cdSettings.BgmRepeatTrack = 2;
    int32_t last = 0;
    BgmModule module(device, cdSettings, last);
    module.CdOpen();
    c.arrange(device);
    device.ClearLog();
    module.CdPoll();
    EXPECT_FALSE(module.CdPollActive());
    EXPECT_THAT(device.Commands(), ElementsAreArray(c.sent));
  }
}

TEST_F(CdSourceTest, ErrorMarkerIsFoundInAnyLetterCaseButNotInsideShiftJisCharacters) {
  struct Case {
    std::string reply;
    bool keepsPolling;
  };
  const Case cases[] = {
      {"eRr", false},
      {"2", true},
      // 0x82 0x65 is one double-byte character whose second byte happens to be "e": it
      // must not be upper-cased into the marker together with the "rr" after it.
      {"\x82"
       "err",
       true},
      {"\x82\x65rr", true},
  };
  bgm.CdOpen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    fake.AnswerNext("status cdaudio current track", c.reply);
    Tick();
    EXPECT_EQ(bgm.CdPollActive(), c.keepsPolling);
  }
}

// The module never clears its mode buffer: after a refused mode query the test is made on
// whatever the platform left there. Winmm under Wine empties it; a driver may also leave
// the previous reply.
TEST_F(CdSourceTest, FailedModeQueryIsJudgedOnWhatTheBufferHolds) {
  struct Case {
    bool platformEmptiesReply;
    Commands sent;
  };
  const Case cases[] = {
      {true, kPollQueries},
      {false, With(kPollQueries, {"play cdaudio"})},  // the previous reply still says stopped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platformEmptiesReply ? "platform empties the reply" : "platform keeps the reply");
    FakeMusicPlatform device;
    device.refusalEmptiesReply = c.platformEmptiesReply;
    device.InsertDisc({10, 8});
    BgmSettings cdSettings;
    int32_t last = 0;
    BgmModule module(device, cdSettings, last);
    module.CdOpen();
    module.CdPoll();
    device.Advance(30'000);
    module.CdPoll();  // "stopped" at the end of the disc: play, which stops again at once
    ASSERT_EQ(device.CdMode(), "stopped");
    device.FailNext("status cdaudio mode", kMciHardware);
    device.ClearLog();
    module.CdPoll();
    EXPECT_THAT(device.Commands(), ElementsAreArray(c.sent));
    EXPECT_TRUE(module.CdPollActive()) << "a refused mode query does not end polling";
  }
}

TEST_F(CdSourceTest, FailedModeQueryBeforeAnyReplyFindsNoMode) {
  bgm.CdOpen();
  fake.FailNext("status cdaudio mode", kMciHardware);
  EXPECT_EQ(Tick(), kPollQueries);
  EXPECT_TRUE(bgm.CdPollActive());
}

}  // namespace
}  // namespace quorvel::test
