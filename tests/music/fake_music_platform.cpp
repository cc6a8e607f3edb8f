#include "music/fake_music_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace quorvel::test {
namespace {

constexpr int64_t kFramesPerSecond = 75;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Splits an MCI command into words; a double-quoted part is one word without its quotes.
std::optional<std::vector<std::string>> SplitWords(const std::string& command) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < command.size()) {
    if (command[at] == ' ') {
      ++at;
    } else if (command[at] == '"') {
      const size_t close = command.find('"', at + 1);
      if (close == std::string::npos) return std::nullopt;
      words.push_back(command.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const size_t end = std::min(command.find(' ', at), command.size());
      words.push_back(command.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

std::optional<int64_t> ParseInteger(const std::string& text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// MCI's colon notation: up to `fields` integers of 0..255 separated by colons.
std::optional<std::vector<int64_t>> ParseColonFields(const std::string& text, size_t fields) {
  std::vector<int64_t> values;
  size_t at = 0;
  while (true) {
    const size_t colon = text.find(':', at);
    const auto value =
        ParseInteger(text.substr(at, colon == std::string::npos ? std::string::npos : colon - at));
    if (!value || *value > 255) return std::nullopt;
    values.push_back(*value);
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  if (values.size() > fields) return std::nullopt;
  values.resize(fields, 0);
  return values;
}

std::string Join(const std::vector<std::string>& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + Lower(words[i]);
  return text;
}

const char* ModeName(int mode) {
  static const char* const kNames[] = {"stopped", "playing", "paused"};
  return kNames[mode];
}

}  // namespace

FakeMusicPlatform::FakeMusicPlatform() = default;

void FakeMusicPlatform::InsertDisc(const std::vector<int>& trackSeconds) {
  trackMs_.clear();
  for (int s : trackSeconds) trackMs_.push_back(int64_t{s} * 1000);
  cdMode_ = Mode::kStopped;
  cdPosMs_ = 0;
}

void FakeMusicPlatform::Advance(int64_t ms) {
  if (cdMode_ == Mode::kPlaying) {
    cdPosMs_ = std::min(cdPosMs_ + ms, cdPlayEndMs_);
    if (cdPosMs_ >= cdPlayEndMs_) cdMode_ = Mode::kStopped;
  }
  for (auto& [alias, media] : aliases_) {
    if (media.mode != Mode::kPlaying) continue;
    media.posMs = std::min(media.posMs + ms, media.lengthMs);
    if (media.posMs >= media.lengthMs) media.mode = Mode::kStopped;
  }
}

void FakeMusicPlatform::PauseDisc() {
  if (cdMode_ == Mode::kPlaying) cdMode_ = Mode::kPaused;
}

void FakeMusicPlatform::StopDisc() { cdMode_ = Mode::kStopped; }

std::vector<std::string> FakeMusicPlatform::Commands() const {
  std::vector<std::string> commands;
  for (const auto& s : sent) commands.push_back(s.command);
  return commands;
}

void FakeMusicPlatform::ClearLog() {
  sent.clear();
  errorTextLengths.clear();
  soundCalls.clear();
}

std::string FakeMusicPlatform::CdMode() const {
  return HasDisc() ? ModeName(static_cast<int>(cdMode_)) : "not ready";
}

// The track that holds `ms`; at the very end of the disc, the last one.
int FakeMusicPlatform::TrackAt(int64_t ms) const {
  int track = 1;
  for (int t = 2; t <= static_cast<int>(trackMs_.size()); ++t)
    if (ms >= TrackStartMs(t)) track = t;
  return track;
}

bool FakeMusicPlatform::AliasOpen(const std::string& alias) const { return aliases_.count(Upper(alias)) > 0; }

std::string FakeMusicPlatform::MediaMode(const std::string& alias) const {
  const auto it = aliases_.find(Upper(alias));
  return it == aliases_.end() ? "" : ModeName(static_cast<int>(it->second.mode));
}

int64_t FakeMusicPlatform::MediaPositionMs(const std::string& alias) const {
  const auto it = aliases_.find(Upper(alias));
  return it == aliases_.end() ? -1 : it->second.posMs;
}

int64_t FakeMusicPlatform::TrackStartMs(int track) const {
  int64_t start = 0;
  for (int t = 1; t < track; ++t) start += trackMs_[t - 1];
  return start;
}

int64_t FakeMusicPlatform::DiscEndMs() const { return TrackStartMs(static_cast<int>(trackMs_.size()) + 1); }

std::string FakeMusicPlatform::FormatCdPosition(int64_t ms) const {
  char text[32];
  if (cdFormat_ == TimeFormat::kMilliseconds) return std::to_string(ms);
  int64_t frames = ms * kFramesPerSecond / 1000;
  if (cdFormat_ == TimeFormat::kTmsf) {
    const int track = TrackAt(ms);
    frames = (ms - TrackStartMs(track)) * kFramesPerSecond / 1000;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", track, static_cast<int>(frames / 75 / 60),
                  static_cast<int>(frames / 75 % 60), static_cast<int>(frames % 75));
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(frames / 75 / 60),
                  static_cast<int>(frames / 75 % 60), static_cast<int>(frames % 75));
  }
  return text;
}

// A play position in the current time format; `error` tells why it was refused.
std::optional<int64_t> FakeMusicPlatform::ParseCdPosition(const std::string& text, uint32_t& error) const {
  error = kMciBadInteger;
  if (cdFormat_ == TimeFormat::kMilliseconds) return ParseInteger(text);
  const bool tmsf = cdFormat_ == TimeFormat::kTmsf;
  const auto fields = ParseColonFields(text, tmsf ? 4 : 3);
  if (!fields) return std::nullopt;
  const auto& f = *fields;
  int64_t start = 0;
  size_t i = 0;
  if (tmsf) {
    if (f[0] < 1 || f[0] > static_cast<int64_t>(trackMs_.size())) {
      error = kMciOutOfRange;
      return std::nullopt;
    }
    start = TrackStartMs(static_cast<int>(f[0]));
    i = 1;
  }
  const int64_t frames = (f[i] * 60 + f[i + 1]) * kFramesPerSecond + f[i + 2];
  const int64_t ms = start + frames * 1000 / kFramesPerSecond;
  if (ms > DiscEndMs()) {
    error = kMciOutOfRange;
    return std::nullopt;
  }
  return ms;
}

uint32_t FakeMusicPlatform::SendMciString(const char* command, char* reply, uint32_t replyLength) {
  sent.push_back({command, replyLength});
  std::string text;
  uint32_t code;
  if (const auto failure = failures_.find(command); failure != failures_.end()) {
    code = failure->second;
    failures_.erase(failure);
  } else if (const auto answer = answers_.find(command); answer != answers_.end()) {
    code = 0;
    text = answer->second;
    answers_.erase(answer);
  } else {
    const auto words = SplitWords(command);
    code = words ? Execute(*words, text) : 294;  // MCIERR_NO_CLOSING_QUOTE
  }
  if (!reply || replyLength == 0) return code;
  // As winmm under Wine: a refused command empties the reply (its first character only).
  if (code != 0) {
    if (refusalEmptiesReply) reply[0] = '\0';
    return code;
  }
  if (text.size() + 1 > replyLength) return kMciParamOverflow;
  std::memcpy(reply, text.c_str(), text.size() + 1);
  return 0;
}

uint32_t FakeMusicPlatform::Execute(const std::vector<std::string>& words, std::string& reply) {
  if (words.empty()) return kMciMissingCommandString;
  if (words.size() < 2) return kMciMissingDeviceName;
  const std::string verb = Lower(words[0]);
  const std::string device = Lower(words[1]);
  if (device == "cdaudio") return ExecuteCd(words, reply);
  if (verb == "open") return OpenMedia(words);
  const auto alias = aliases_.find(Upper(words[1]));
  // Winmm takes an unknown name for a file and fails on its missing extension.
  if (alias == aliases_.end()) return kMciExtensionNotFound;
  return ExecuteMedia(alias->second, words, reply);
}

uint32_t FakeMusicPlatform::ExecuteCd(const std::vector<std::string>& words, std::string& reply) {
  const std::string verb = Lower(words[0]);
  if (verb == "close" && !cdOpen_) return kMciInvalidDeviceName;
  if (!hasDrive_) return kMciCannotLoadDriver;  // no CD audio driver finds a drive
  if (verb == "open") {
    if (words.size() > 2) return kMciUnrecognizedKeyword;
    if (cdOpen_) return kMciDeviceOpen;
    cdOpen_ = true;
    cdFormat_ = TimeFormat::kMsf;
    return 0;
  }
  // Other commands auto-open the device in its default format.
  if (!cdOpen_) cdFormat_ = TimeFormat::kMsf;
  const std::string rest = Join(words, 2);
  if (verb == "close") {
    cdOpen_ = false;
    return 0;
  }
  if (verb == "set") {
    if (rest.rfind("time format ", 0) != 0) return kMciUnrecognizedKeyword;
    const std::string format = rest.substr(12);
    if (format == "tmsf") cdFormat_ = TimeFormat::kTmsf;
    else if (format == "msf") cdFormat_ = TimeFormat::kMsf;
    else if (format == "milliseconds" || format == "ms") cdFormat_ = TimeFormat::kMilliseconds;
    else return kMciBadTimeFormat;
    return 0;
  }
  if (verb == "status") {
    if (rest == "mode") {
      reply = CdMode();
      return 0;
    }
    if (!HasDisc()) return kMciHardware;
    if (rest == "current track") {
      reply = std::to_string(CdCurrentTrack());
    } else if (rest == "number of tracks") {
      reply = std::to_string(trackMs_.size());
    } else if (rest == "position") {
      reply = FormatCdPosition(cdPosMs_);
    } else if (rest.rfind("position track ", 0) == 0) {
      const auto track = ParseInteger(rest.substr(15));
      if (!track) return kMciBadInteger;
      if (*track < 1 || *track > static_cast<int64_t>(trackMs_.size())) return kMciOutOfRange;
      reply = FormatCdPosition(TrackStartMs(static_cast<int>(*track)));
    } else {
      return kMciUnrecognizedKeyword;
    }
    return 0;
  }
  if (verb == "play") {
    if (!HasDisc()) return kMciHardware;
    int64_t from = cdPosMs_, to = DiscEndMs();
    for (size_t i = 2; i < words.size(); i += 2) {
      const std::string keyword = Lower(words[i]);
      if (keyword != "from" && keyword != "to") return kMciUnrecognizedKeyword;
      if (i + 1 >= words.size()) return kMciMissingParameter;
      uint32_t error;
      const auto ms = ParseCdPosition(words[i + 1], error);
      if (!ms) return error;
      (keyword == "from" ? from : to) = *ms;
    }
    cdPosMs_ = from;
    cdPlayEndMs_ = to;
    cdMode_ = from < to ? Mode::kPlaying : Mode::kStopped;
    return 0;
  }
  if (verb == "stop" || verb == "pause") {
    if (!HasDisc()) return kMciHardware;
    if (verb == "stop") cdMode_ = Mode::kStopped;
    else PauseDisc();
    return 0;
  }
  return kMciUnrecognizedCommand;
}

uint32_t FakeMusicPlatform::OpenMedia(const std::vector<std::string>& words) {
  std::string alias = words[1];
  std::string type;
  for (size_t i = 2; i < words.size(); i += 2) {
    const std::string keyword = Lower(words[i]);
    // A path with a blank, unquoted, leaves a word that is no keyword of open.
    if ((keyword != "type" && keyword != "alias") || i + 1 >= words.size()) return kMciUnrecognizedCommand;
    (keyword == "type" ? type : alias) = words[i + 1];
  }
  if (!type.empty() && Lower(type) != "mpegvideo") return kMciInvalidDeviceName;
  const auto file = files_.find(words[1]);
  if (file == files_.end()) return kMciInternal;  // what Wine's MPEGVideo driver answers
  if (aliases_.count(Upper(alias))) return kMciDuplicateAlias;
  aliases_[Upper(alias)] = Media{file->second, 0, Mode::kStopped};
  return 0;
}

uint32_t FakeMusicPlatform::ExecuteMedia(Media& media, const std::vector<std::string>& words,
                                         std::string& reply) {
  const std::string verb = Lower(words[0]);
  const std::string rest = Join(words, 2);
  if (verb == "play") {
    int64_t from = media.posMs >= media.lengthMs ? 0 : media.posMs;
    if (!rest.empty()) {
      if (words.size() != 4 || Lower(words[2]) != "from") return kMciUnrecognizedKeyword;
      const auto ms = ParseInteger(words[3]);
      if (!ms) return kMciBadInteger;
      if (*ms > media.lengthMs) return kMciOutOfRange;
      from = *ms;
    }
    media.posMs = from;
    media.mode = Mode::kPlaying;
    return 0;
  }
  if (verb == "stop" || verb == "pause") {
    if (!rest.empty()) return kMciUnrecognizedKeyword;
    media.mode = verb == "stop" ? Mode::kStopped : Mode::kPaused;
    return 0;
  }
  if (verb == "status") {
    if (rest == "mode") reply = ModeName(static_cast<int>(media.mode));
    else if (rest == "position") reply = std::to_string(media.posMs);
    else if (rest == "length") reply = std::to_string(media.lengthMs);
    else return kMciUnrecognizedKeyword;
    return 0;
  }
  if (verb == "close") {
    aliases_.erase(Upper(words[1]));
    return 0;
  }
  return kMciUnrecognizedCommand;
}

bool FakeMusicPlatform::GetMciErrorString(uint32_t code, char* text, uint32_t textLength) {
  errorTextLengths.push_back(textLength);
  static const std::map<uint32_t, const char*> kTexts = {
      {kMciUnrecognizedKeyword, "The driver cannot recognize the specified command parameter."},
      {kMciUnrecognizedCommand, "The driver cannot recognize the specified command."},
      {kMciHardware, "There is a problem with your media device."},
      {kMciInvalidDeviceName, "The specified device is not open or is not recognized by MCI."},
      {kMciCannotLoadDriver, "An unknown problem occurred while loading the specified device driver."},
      {kMciBadInteger, "The specified integer is invalid for this command."},
      {kMciInternal, "An internal error has occurred."},
      {kMciExtensionNotFound, "Cannot determine the device type from the given filename extension."},
      {kMciOutOfRange, "The specified parameter is out of range for the specified command."},
      // Every code the fake answers has a text, as every code winmm answers does.
      {kMciDeviceOpen, "The device is already open."},
      {kMciMissingCommandString, "No command was specified."},
      {kMciParamOverflow, "The output string was too large to fit in the return buffer."},
      {kMciMissingParameter, "The specified command requires a parameter."},
      {kMciDuplicateAlias, "The specified alias is already being used in this application."},
      {kMciMissingDeviceName, "No device name was given."},
      {kMciBadTimeFormat, "The specified time format is invalid."},
  };
  const auto it = kTexts.find(code);
  if (!errorTextsAvailable || it == kTexts.end() || textLength == 0) return false;
  const size_t n = std::min<size_t>(std::strlen(it->second), textLength - 1);
  std::memcpy(text, it->second, n);
  text[n] = '\0';
  return true;
}

int32_t FakeMusicPlatform::PlaySoundName(const char* soundName, uint32_t flags) {
  soundCalls.push_back({soundName ? std::optional<std::string>(soundName) : std::nullopt, flags});
  return playSoundResult;
}

}  // namespace quorvel::test
