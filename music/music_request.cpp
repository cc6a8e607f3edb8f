#include "music/music_request.h"

namespace quorvel {

namespace {

constexpr char kLockName[] = "quorvel-music.lock";

}  // namespace

std::string MusicLockPath(const char* runtimeFolder, uint32_t userId) {
  if (runtimeFolder != nullptr && *runtimeFolder != '\0') return std::string(runtimeFolder) + "/" + kLockName;
  return "/tmp/quorvel-music-" + std::to_string(userId) + ".lock";
}

int32_t FirstTrack(int32_t repeatTrack) { return repeatTrack > 0 ? repeatTrack : 1; }

int32_t TrackAfter(int32_t repeatTrack, int32_t finished) {
  return repeatTrack > 0 ? repeatTrack : finished + 1;
}

}  // namespace quorvel
