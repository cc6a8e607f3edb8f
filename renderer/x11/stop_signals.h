// SIGTERM (how XScreenSaver ends its programs) and SIGINT end the program's loop: the
// handler only notes the signal and wakes the loop's wait through a pipe, and the loop
// then stops the music and tears the scene down in the ordinary way.
#pragma once

namespace quorvel::x11 {

// Installs the handlers; false when the wake-up pipe cannot be made.
bool InstallStopSignals();
bool StopRequested();
// Readable once a stop signal has arrived: for the loop's wait.
int StopSignalDescriptor();

}  // namespace quorvel::x11
