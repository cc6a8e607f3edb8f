#include "xscreensaver/host_options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace quorvel {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr int32_t kHighestCdTrack = 99;

// "--fps" and "-fps" are the same option; the name comes back without its dashes.
std::string OptionName(const std::string& argument) {
  if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) return argument.substr(2);
  if (argument.size() > 1 && argument[0] == '-') return argument.substr(1);
  return {};
}

std::optional<int64_t> ReadDecimal(const std::string& text, int64_t low, int64_t high) {
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

HostOptionsResult Refused(std::string error) {
  HostOptionsResult result;
  result.error = std::move(error);
  return result;
}

// Walks the arguments; each step takes one option and the value that follows it.
class Reader {
 public:
  Reader(const std::vector<std::string>& arguments, const char* screensaverWindow)
      : arguments_(arguments), screensaverWindow_(screensaverWindow) {}

  HostOptionsResult Read() {
    while (next_ < arguments_.size()) {
      const std::string argument = arguments_[next_++];
      std::string error = TakeOption(argument);
      if (wantsHelp_) {
        HostOptionsResult result;
        result.helpWanted = true;
        return result;
      }
      if (!error.empty()) return Refused(std::move(error));
    }
    HostOptionsResult result;
    result.options = options_;
    return result;
  }

 private:
  std::string TakeOption(const std::string& argument) {
    const std::string name = OptionName(argument);
    if (name == "root") return TakeRoot();
    if (name == "window") {
      options_.window.target = DrawTarget::kOwnWindow;
      return {};
    }
    if (name == "window-id") return TakeWindowId(argument);
    if (name == "fps") {
      options_.pacing.showFrameRate = true;
      return {};
    }
    if (name == "delay") return TakeDelay(argument);
    if (name == "music") return TakeMusicFile(argument);
    if (name == "cd") return TakeCd();
    if (name == "unpaced") {
      options_.pacing.unpaced = true;
      return {};
    }
    // XScreenSaver's standard options for colormaps and visuals: the window's own visual
    // is always used, so they change nothing here.
    if (name == "install" || name == "noinstall") return {};
    if (name == "visual") return Value() ? std::string() : Missing(argument);
    if (name == "help" || name == "h") {
      wantsHelp_ = true;
      return {};
    }
    return "unknown option: " + argument;
  }

  std::string TakeRoot() {
    const std::optional<uint64_t> handedOver =
        screensaverWindow_ != nullptr ? ReadWindowId(screensaverWindow_) : std::nullopt;
    if (screensaverWindow_ != nullptr && *screensaverWindow_ != '\0' && !handedOver)
      return std::string("XSCREENSAVER_WINDOW is not a window id: ") + screensaverWindow_;
    options_.window.target = handedOver ? DrawTarget::kGivenWindow : DrawTarget::kRoot;
    options_.window.windowId = handedOver.value_or(0);
    return {};
  }

  std::string TakeWindowId(const std::string& option) {
    const std::optional<std::string> text = Value();
    if (!text) return Missing(option);
    const std::optional<uint64_t> id = ReadWindowId(*text);
    if (!id) return "not a window id: " + *text;
    options_.window.target = DrawTarget::kGivenWindow;
    options_.window.windowId = *id;
    return {};
  }

  std::string TakeDelay(const std::string& option) {
    const std::optional<std::string> text = Value();
    if (!text) return Missing(option);
    const std::optional<int64_t> delay = ReadDecimal(*text, 0, kMicrosecondsPerSecond);
    if (!delay) return "the delay is microseconds from 0 to 1000000, not " + *text;
    options_.pacing.delayMicroseconds = *delay;
    return {};
  }

  std::string TakeMusicFile(const std::string& option) {
    const std::optional<std::string> path = Value();
    if (!path || path->empty()) return Missing(option);
    options_.music.source = MusicSource::kFile;
    options_.music.file = *path;
    return {};
  }

  // The track is optional: a number after --cd is its track, anything else the next option.
  std::string TakeCd() {
    options_.music.source = MusicSource::kCd;
    options_.music.cdTrack = 0;
    if (next_ < arguments_.size() && OptionName(arguments_[next_]).empty()) {
      const std::optional<int64_t> track = ReadDecimal(arguments_[next_], 0, kHighestCdTrack);
      if (!track) return "a CD track is a number from 0 (the whole disc) to 99, not " + arguments_[next_];
      options_.music.cdTrack = static_cast<int32_t>(*track);
      ++next_;
    }
    return {};
  }

  std::optional<std::string> Value() {
    if (next_ >= arguments_.size()) return std::nullopt;
    return arguments_[next_++];
  }

  static std::string Missing(const std::string& option) { return option + " needs a value"; }

  const std::vector<std::string>& arguments_;
  const char* screensaverWindow_;
  size_t next_ = 0;
  HostOptions options_;
  bool wantsHelp_ = false;
};

}  // namespace

HostOptionsResult ParseHostOptions(const std::vector<std::string>& arguments, const char* screensaverWindow) {
  return Reader(arguments, screensaverWindow).Read();
}

std::optional<uint64_t> ReadWindowId(const std::string& text) {
  const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hexadecimal ? text.substr(2) : text;
  if (digits.empty() || digits[0] == '-' || digits[0] == '+' || digits[0] == ' ') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(digits.c_str(), &end, hexadecimal ? 16 : 10);
  // X ids are 29 bits wide; anything beyond 32 cannot be a window.
  if (errno != 0 || *end != '\0' || value == 0 || value > std::numeric_limits<uint32_t>::max())
    return std::nullopt;
  return value;
}

const char* HostUsage() {
  return "usage: quorvel [options]\n"
         "  --root              draw into $XSCREENSAVER_WINDOW, or the root window\n"
         "  --window-id ID      draw into the window ID (0x... or decimal)\n"
         "  --window            draw into a window of its own (the default)\n"
         "  --fps               show the frame rate in a corner\n"
         "  --delay US          at least US microseconds between frames\n"
         "  --music FILE        play an MP3 or WAV file in a loop\n"
         "  --cd [TRACK]        play the audio CD, repeating TRACK when given\n"
         "  --unpaced           draw as fast as possible (for measurements)\n";
}

}  // namespace quorvel
