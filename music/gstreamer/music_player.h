// The Linux program's music through GStreamer: a file or a CD track in a playbin, started
// again from its beginning whenever it ends. Only the copy that holds the music lock plays;
// the lock goes with the process, so the music stops with the copy that played it, however
// that copy ends. Poll asks for the lock while a copy waits for it and reports a failure
// once it plays; the loop itself needs no Poll.
#pragma once

#include <memory>

#include "music/music_request.h"

namespace quorvel {

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  // Loops the music and reports, once, why it cannot play.
  virtual void Poll() = 0;
  // Stops at once and lets the sound device go.
  virtual void Stop() = 0;
};

// Nothing when no music was asked for. While another copy of the program plays, this one
// waits a moment for the lock and then stays silent. A file or disc that cannot be played
// is reported on standard error by the copy that holds the lock, which then stays silent.
std::unique_ptr<MusicPlayer> StartMusic(const MusicRequest& request);

}  // namespace quorvel
