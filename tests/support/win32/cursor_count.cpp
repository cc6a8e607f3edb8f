#include "support/win32/cursor_count.h"

namespace quorvel::test {

CursorCountReader::CursorCountReader(DWORD watchedThread)
    : reader_([this, watchedThread] { Serve(watchedThread); }) {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return started_; });
}

CursorCountReader::~CursorCountReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    request_ = Request::Leave;
  }
  wake_.notify_all();
  reader_.join();
}

int CursorCountReader::Read() {
  std::unique_lock<std::mutex> lock(mutex_);
  request_ = Request::Read;
  wake_.notify_all();
  wake_.wait(lock, [this] { return request_ == Request::None; });
  return count_;
}

void CursorCountReader::Serve(DWORD watchedThread) {
  const DWORD self = GetCurrentThreadId();
  const bool joined = AttachThreadInput(self, watchedThread, TRUE) != FALSE;
  std::unique_lock<std::mutex> lock(mutex_);
  joined_ = joined;
  started_ = true;
  wake_.notify_all();
  for (;;) {
    wake_.wait(lock, [this] { return request_ != Request::None; });
    if (request_ == Request::Leave) break;
    // One step up and one back: the second answer is the count as it was.
    ShowCursor(TRUE);
    count_ = ShowCursor(FALSE);
    request_ = Request::None;
    wake_.notify_all();
  }
  // Refused once the watched thread is gone; this thread's own end releases the rest.
  if (joined_) AttachThreadInput(self, watchedThread, FALSE);
}

}  // namespace quorvel::test
