#include "music/gstreamer/music_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorvel {

MusicLock::~MusicLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool MusicLock::TryTake(const std::string& path) {
  if (descriptor_ >= 0) return true;
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return false;
  }
  descriptor_ = descriptor;
  return true;
}

}  // namespace quorvel
