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
#include "renderer/host_drawing.h"

namespace quorvel {

struct HostOptions {
  WindowChoice window;
  FramePacing pacing;
  MusicRequest music;
};

struct HostOptionsResult {
  std::optional<HostOptions> options;  // nothing when the command line is wrong
  std::string error;                   // why, for standard error
  bool helpWanted = false;             // --help: the usage text, and a clean exit
};

// `arguments` without the program name; `screensaverWindow` is XSCREENSAVER_WINDOW's value,
// or null when it is not set.
HostOptionsResult ParseHostOptions(const std::vector<std::string>& arguments, const char* screensaverWindow);

// A window id as XScreenSaver and other hosts write it: hexadecimal with 0x, or decimal.
// Nothing for 0, for a negative or too large number and for trailing characters.
std::optional<uint64_t> ReadWindowId(const std::string& text);

// The usage text, one option a line.
const char* HostUsage();

}  // namespace quorvel
