// The cursor display counter of another program's thread, read from outside. Win32 keeps
// the counter with a thread's input state, and threads joined by AttachThreadInput share
// that state, so a ShowCursor(TRUE), ShowCursor(FALSE) pair on a joined thread reveals the
// count and leaves it as it was.
//
// Only a living thread's share can be seen: when a thread ends, the system takes its share
// out of the count, so what a program did to the cursor just before its end cannot be
// read afterwards. The reading runs on a thread of its own that stays joined until the
// reader is destroyed, because leaving a thread that has already ended is refused and
// would leave the test's own thread on a dead program's input.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorvel::test {

class CursorCountReader {
 public:
  explicit CursorCountReader(DWORD watchedThread);
  CursorCountReader(const CursorCountReader&) = delete;
  CursorCountReader& operator=(const CursorCountReader&) = delete;
  ~CursorCountReader();

  // False when the system refused to join the watched thread's input.
  bool Joined() const { return joined_; }
  // The shared count now; meaningful only when Joined().
  int Read();

 private:
  enum class Request { None, Read, Leave };
  void Serve(DWORD watchedThread);

  std::mutex mutex_;
  std::condition_variable wake_;
  Request request_ = Request::None;
  bool started_ = false;
  bool joined_ = false;
  int count_ = 0;
  std::thread reader_;
};

}  // namespace quorvel::test
