// The command line of the Linux program, read the way XScreenSaver's own programs read
// theirs: single- and double-dash forms alike, "root" meaning the window that the daemon
// hands over in XSCREENSAVER_WINDOW when there is one. Reading is pure: the environment
// value comes in as an argument, and nothing is checked against the display here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "music/music_request.h"

namespace quorvel {

enum class DrawTarget {
  kOwnWindow,  // a window of the program's own, closed by the user
  kRoot,       // the root window of the default screen
  kGivenWindow,  // a window some host made: window-id, or root with XSCREENSAVER_WINDOW
};

struct HostOptions {
  DrawTarget target = DrawTarget::kOwnWindow;
  uint64_t windowId = 0;  // with kGivenWindow
  bool showFrameRate = false;
  int64_t delayMicroseconds = 0;  // shortest time between frames; 0: the display's rate only
  bool unpaced = false;           // as many frames as the machine draws (measurements)
  MusicRequest music;
};

struct HostOptionsResult {
  std::optional<HostOptions> options;  // nothing when the command line is wrong
  std::string error;                   // why, for standard error
  bool helpWanted = false;             // --help: the usage text, and a clean exit
};

// `arguments` without the program name; `screensaverWindow` is XSCREENSAVER_WINDOW's value,
// or null when it is not set.
HostOptionsResult ParseHostOptions(const std::vector<std::string>& arguments,
                                   const char* screensaverWindow);

// A window id as XScreenSaver and other hosts write it: hexadecimal with 0x, or decimal.
// Nothing for 0, for a negative or too large number and for trailing characters.
std::optional<uint64_t> ReadWindowId(const std::string& text);

// The usage text, one option a line.
const char* HostUsage();

// Frames per second to pace to: the display's refresh rate (0 or 1 when unknown), lowered
// so that frames are at least `delayMicroseconds` apart.
int32_t PacedFrameRate(int32_t refreshRate, int64_t delayMicroseconds);

}  // namespace quorvel
