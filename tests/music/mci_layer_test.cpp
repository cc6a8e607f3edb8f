// The MCI command layer: replies, error texts, result codes and the play command forms.
#include <string>

#include "music/music_fixture.h"

namespace quorvel::test {
namespace {

using ::testing::ElementsAre;

// Shift-JIS bytes of "コマンド文字列が指定されていません" and "Error (文字列が取れません)".
const std::string kNoCommandSjis =
    "\x83\x52\x83\x7d\x83\x93\x83\x68\x95\xb6\x8e\x9a\x97\xf1\x82\xaa\x8e\x77\x92\xe8\x82\xb3\x82\xea"
    "\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1";
const std::string kNoErrorTextSjis =
    "Error (\x95\xb6\x8e\x9a\x97\xf1\x82\xaa\x8e\xe6\x82\xea\x82\xdc\x82\xb9\x82\xf1)";

using MciLayerTest = MusicTest;

TEST_F(MciLayerTest, EmptyCommandIsNotSentAndAnswersTheFixedText) {
  std::string reply = "old";
  EXPECT_EQ(bgm.MciSend("", reply), -1);
  EXPECT_EQ(reply, kNoCommandSjis);
  EXPECT_TRUE(fake.sent.empty());
  EXPECT_EQ(lastApiResult, kUntouched);

  // Through the query the failure is marked in the text and lands in the last result.
  EXPECT_EQ(bgm.MciQuery(""), "Error:-1");
  EXPECT_EQ(lastApiResult, -1);
  EXPECT_EQ(bgm.MciLastReply(), kNoCommandSjis);
  EXPECT_TRUE(fake.sent.empty());
}

TEST_F(MciLayerTest, AcceptedCommandAnswersTheDeviceTextUpToItsEnd) {
  fake.InsertDisc({60, 60, 60});
  bgm.CdOpen();
  std::string reply;
  // A long answer first, then a short one into the same buffer: only the new text counts.
  ASSERT_EQ(bgm.MciSend("status cdaudio position track 2", reply), 0);
  EXPECT_EQ(reply, "02:00:00:00");
  EXPECT_EQ(bgm.MciSend("status cdaudio number of tracks", reply), 0);
  EXPECT_EQ(reply, "3");
  EXPECT_EQ(lastApiResult, 0);
  EXPECT_EQ(fake.sent.back().replyLength, 512u);
}

TEST_F(MciLayerTest, CommandWithoutAnswerGivesAnEmptyReply) {
  fake.InsertDisc({60});
  bgm.CdOpen();
  lastApiResult = kUntouched;
  EXPECT_EQ(bgm.MciQuery("set cdaudio time format milliseconds"), "");
  EXPECT_EQ(lastApiResult, 0);
}

TEST_F(MciLayerTest, RefusedCommandGivesTheCodeAndThePlatformText) {
  fake.RemoveCdDrive();
  std::string reply;
  EXPECT_EQ(bgm.MciSend("status cdaudio current track", reply), static_cast<int32_t>(kMciCannotLoadDriver));
  EXPECT_EQ(reply, "An unknown problem occurred while loading the specified device driver.");
  EXPECT_THAT(fake.errorTextLengths, ElementsAre(256u));

  EXPECT_EQ(bgm.MciQuery("status cdaudio current track"), "Error:266");
  EXPECT_EQ(lastApiResult, 266);
  EXPECT_EQ(bgm.MciLastReply(), reply);
}

TEST_F(MciLayerTest, RefusedCommandWithoutAPlatformTextGivesTheFixedText) {
  fake.RemoveCdDrive();
  fake.errorTextsAvailable = false;
  std::string reply;
  EXPECT_EQ(bgm.MciSend("status cdaudio mode", reply), static_cast<int32_t>(kMciCannotLoadDriver));
  EXPECT_EQ(reply, kNoErrorTextSjis);
  EXPECT_EQ(lastApiResult, 266);
}

TEST_F(MciLayerTest, PlayCommandForms) {
  struct Case {
    const char* from;
    const char* to;
    const char* sent;
  };
  const Case cases[] = {
      {"", "", "play cdaudio"},
      {"02:00:00:00", "", "play cdaudio from 02:00:00:00"},
      {"", "03", "play cdaudio to 03"},
      {"02", "03", "play cdaudio from 02 to 03"},
      // A blank is a value, not an empty position.
      {" ", "", "play cdaudio from  "},
      {"", " ", "play cdaudio to  "},
  };
  fake.InsertDisc({60, 60, 60});
  bgm.CdOpen();
  bgm.MciQuery("set cdaudio time format tmsf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    fake.ClearLog();
    const int32_t result = bgm.MciPlay("cdaudio", c.from, c.to);
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].command, c.sent);
    EXPECT_EQ(fake.sent[0].replyLength, 512u);
    EXPECT_EQ(result, lastApiResult) << "the play result is the MCI code, unchanged";
  }
}

TEST_F(MciLayerTest, PlayResultAndReplyOfARefusedPosition) {
  fake.InsertDisc({60, 60});
  bgm.CdOpen();
  bgm.MciQuery("set cdaudio time format tmsf");
  EXPECT_EQ(bgm.MciPlay("cdaudio", "Error:282", ""), static_cast<int32_t>(kMciBadInteger));
  EXPECT_EQ(bgm.MciLastReply(), "The specified integer is invalid for this command.");
  EXPECT_EQ(bgm.MciPlay("cdaudio", "09", ""), static_cast<int32_t>(kMciOutOfRange));
}

}  // namespace
}  // namespace quorvel::test
