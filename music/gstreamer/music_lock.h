// A lock held for the life of the process: flock on a file, which the kernel lets go when
// the process ends, however it ends.
#pragma once

#include <string>

namespace quorvel {

class MusicLock {
 public:
  MusicLock() = default;
  ~MusicLock();
  MusicLock(const MusicLock&) = delete;
  MusicLock& operator=(const MusicLock&) = delete;

  // True when this process now holds the lock at `path`; false when another holds it or the
  // file cannot be opened. Never waits.
  bool TryTake(const std::string& path);

 private:
  int descriptor_ = -1;
};

}  // namespace quorvel
