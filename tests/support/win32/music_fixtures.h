// The sounds that tests play: short tones made at build time into a folder of the build
// tree whose name has a blank, named here as a Windows program sees them (drive Z:).
#pragma once

#include <string>

namespace quorvel::test {

// The folder, without a trailing backslash.
std::string MusicFixtureFolder();
// A file in it: "short tone.mp3" or "short tone.wav".
std::string MusicFixture(const std::string& name);

}  // namespace quorvel::test
