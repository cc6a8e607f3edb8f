#include "renderer/x11/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace quorvel::x11 {

namespace {

volatile sig_atomic_t StopSeen = 0;
int WakePipe[2] = {-1, -1};

void NoteStop(int) {
  StopSeen = 1;
  const char byte = 1;
  // Nothing to do when the pipe is full: the loop is woken already.
  [[maybe_unused]] const ssize_t written = write(WakePipe[1], &byte, 1);
}

}  // namespace

bool InstallStopSignals() {
  if (pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = &NoteStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

bool StopRequested() { return StopSeen != 0; }

int StopSignalDescriptor() { return WakePipe[0]; }

}  // namespace quorvel::x11
