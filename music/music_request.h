// The music the Linux program is asked to play, and the rules around it that need no
// media framework: which copy of the program plays (XScreenSaver starts one per monitor
// and only one may be heard) and which CD track comes next.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

enum class MusicSource { kNone, kFile, kCd };

struct MusicRequest {
  MusicSource source = MusicSource::kNone;
  std::string file;     // with kFile: an MP3 or WAV file, played in a loop
  int32_t cdTrack = 0;  // with kCd: the track to repeat; 0 plays the whole disc over and over
};

// The lock file whose holder is the one copy that plays: in the user's runtime folder when
// there is one (null or empty when not), else in /tmp under the user's id.
std::string MusicLockPath(const char* runtimeFolder, uint32_t userId);

// The track to play after `finished` ended: the repeated track again, or on a whole-disc
// run the next one.
int32_t TrackAfter(int32_t repeatTrack, int32_t finished);
// The first track of a run.
int32_t FirstTrack(int32_t repeatTrack);

}  // namespace quorvel
