// A fake of the platform under the music module that answers MCI command strings the way
// winmm does, over a clock that the test advances:
//  - "cdaudio": a drive that may be missing or empty, a disc of audio tracks, the time
//    formats msf, tmsf and milliseconds, modes "stopped", "playing", "paused" and
//    "not ready"; positions move while the disc plays and the disc stops at its end;
//  - MPEGVideo files opened under an alias; the mode turns "stopped" when the file ends;
//  - the MCI error codes that winmm under Wine gives for refused commands;
//  - the wave output device count and the sound player, which only record their calls.
// Every command is logged with the reply length it was offered.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "music/music_platform.h"

namespace quorvel::test {

// MCI error codes (MCIERR_BASE 256 plus the offset of mmsystem.h).
enum MciError : uint32_t {
  kMciUnrecognizedKeyword = 259,
  kMciUnrecognizedCommand = 261,
  kMciHardware = 262,
  kMciInvalidDeviceName = 263,
  kMciDeviceOpen = 265,
  kMciCannotLoadDriver = 266,
  kMciMissingCommandString = 267,
  kMciParamOverflow = 268,
  kMciBadInteger = 270,
  kMciMissingParameter = 273,
  kMciInternal = 277,
  kMciExtensionNotFound = 281,
  kMciOutOfRange = 282,
  kMciDuplicateAlias = 289,
  kMciMissingDeviceName = 292,
  kMciBadTimeFormat = 293,
};

struct SentCommand {
  std::string command;
  uint32_t replyLength = 0;
};

struct PlaySoundCall {
  std::optional<std::string> soundName;  // nullopt: called with no sound name
  uint32_t flags = 0;
};

class FakeMusicPlatform : public MusicPlatform {
 public:
  FakeMusicPlatform();

  // --- the world the device sees
  void RemoveCdDrive() { hasDrive_ = false; }
  // Track lengths in seconds; an empty list leaves the drive empty.
  void InsertDisc(const std::vector<int>& trackSeconds);
  void AddMediaFile(const std::string& path, int64_t lengthMs) { files_[path] = lengthMs; }
  void Advance(int64_t ms);
  // The next command equal to `command` is refused with `code` (a device hiccup).
  void FailNext(const std::string& command, uint32_t code) { failures_[command] = code; }
  // The next command equal to `command` is answered with `reply` and accepted.
  void AnswerNext(const std::string& command, const std::string& reply) { answers_[command] = reply; }
  void PauseDisc();
  void StopDisc();

  // --- settings of the fake
  bool errorTextsAvailable = true;
  // Winmm under Wine empties the reply of a refused command; a driver that leaves it as
  // it was is the other case the music module must handle.
  bool refusalEmptiesReply = true;
  uint32_t waveOutDevices = 1;
  int32_t playSoundResult = 1;

  // --- what was done
  std::vector<SentCommand> sent;
  std::vector<uint32_t> errorTextLengths;  // the length offered to each error-text call
  std::vector<PlaySoundCall> soundCalls;
  std::vector<std::string> Commands() const;
  void ClearLog();

  // --- state seen from outside
  bool CdOpen() const { return cdOpen_; }
  std::string CdMode() const;
  int CdCurrentTrack() const { return TrackAt(cdPosMs_); }
  int64_t CdPositionMs() const { return cdPosMs_; }
  bool AliasOpen(const std::string& alias) const;
  std::string MediaMode(const std::string& alias) const;
  int64_t MediaPositionMs(const std::string& alias) const;

  // MusicPlatform
  uint32_t SendMciString(const char* command, char* reply, uint32_t replyLength) override;
  bool GetMciErrorString(uint32_t code, char* text, uint32_t textLength) override;
  uint32_t WaveOutDeviceCount() override { return waveOutDevices; }
  int32_t PlaySoundName(const char* soundName, uint32_t flags) override;

 private:
  enum class TimeFormat { kMsf, kTmsf, kMilliseconds };
  enum class Mode { kStopped, kPlaying, kPaused };
  struct Media {
    int64_t lengthMs = 0;
    int64_t posMs = 0;
    Mode mode = Mode::kStopped;
  };

  uint32_t Execute(const std::vector<std::string>& words, std::string& reply);
  uint32_t ExecuteCd(const std::vector<std::string>& words, std::string& reply);
  uint32_t ExecuteMedia(Media& media, const std::vector<std::string>& words, std::string& reply);
  uint32_t OpenMedia(const std::vector<std::string>& words);
  bool HasDisc() const { return !trackMs_.empty(); }
  int64_t TrackStartMs(int track) const;
  int TrackAt(int64_t ms) const;
  int64_t DiscEndMs() const;
  std::string FormatCdPosition(int64_t ms) const;
  std::optional<int64_t> ParseCdPosition(const std::string& text, uint32_t& error) const;

  bool hasDrive_ = true;
  std::vector<int64_t> trackMs_;
  bool cdOpen_ = false;
  TimeFormat cdFormat_ = TimeFormat::kMsf;
  Mode cdMode_ = Mode::kStopped;
  int64_t cdPosMs_ = 0;
  int64_t cdPlayEndMs_ = 0;
  std::map<std::string, int64_t> files_;
  std::map<std::string, Media> aliases_;  // by upper-cased alias
  std::map<std::string, uint32_t> failures_;
  std::map<std::string, std::string> answers_;
};

}  // namespace quorvel::test
