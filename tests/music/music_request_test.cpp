// The Linux program's music rules: which copy plays (one lock for all copies of a user)
// and which CD track follows which.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "music/gstreamer/music_lock.h"
#include "music/music_request.h"

namespace quorvel::test {
namespace {

TEST(MusicLockPathTest, RuntimeFolderFirstThenTmpByUser) {
  EXPECT_EQ(MusicLockPath("/run/user/1000", 1000), "/run/user/1000/quorvel-music.lock");
  EXPECT_EQ(MusicLockPath(nullptr, 1000), "/tmp/quorvel-music-1000.lock");
  EXPECT_EQ(MusicLockPath("", 0), "/tmp/quorvel-music-0.lock");
}

TEST(MusicLockTest, OneHolderUntilItGoes) {
  char folder[] = "/tmp/quorvel-lock-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = MusicLockPath(folder, getuid());
  {
    MusicLock first;
    MusicLock second;
    EXPECT_TRUE(first.TryTake(path));
    EXPECT_TRUE(first.TryTake(path)) << "a holder asking again keeps it";
    EXPECT_FALSE(second.TryTake(path)) << "a second copy must stay silent";
  }
  MusicLock later;
  EXPECT_TRUE(later.TryTake(path)) << "the lock goes with its holder";
  EXPECT_FALSE(MusicLock().TryTake(std::string(folder) + "/no/such/folder/lock"));
  unlink(path.c_str());
  rmdir(folder);
}

TEST(CdTrackTest, RepeatTrackStaysWholeDiscMovesOn) {
  struct Case {
    int32_t repeat, finished, next;
  } const cases[] = {{0, 1, 2}, {0, 7, 8}, {3, 3, 3}, {3, 4, 3}, {12, 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "repeat " << c.repeat << ", finished " << c.finished);
    EXPECT_EQ(TrackAfter(c.repeat, c.finished), c.next);
  }
  EXPECT_EQ(FirstTrack(0), 1);
  EXPECT_EQ(FirstTrack(5), 5);
}

}  // namespace
}  // namespace quorvel::test
