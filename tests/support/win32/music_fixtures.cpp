#include "support/win32/music_fixtures.h"

#include "support/win32/capture_watch.h"

namespace quorvel::test {

std::string MusicFixtureFolder() { return UnixToWindows(QUORVEL_MUSIC_FIXTURES); }

std::string MusicFixture(const std::string& name) { return MusicFixtureFolder() + "\\" + name; }

}  // namespace quorvel::test
