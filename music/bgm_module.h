// The background music of Quorvel.scr: the MCI command layer and the three music
// sources (audio CD, MP3 file, WAV file).
//
// Flow of control: the saver run starts one source (CdOpen, Mp3Play or WavPlay), drives
// it from its timers (CdPoll every 200 ms while CdPollActive() holds, Mp3KeepLooping
// every second) and stops it when the run ends (CdStop, Mp3Stop, WavStop). Nothing here
// shows anything: a source that cannot play stays silent.
//
// The rules that callers and tests may rely on:
//  - every command string, reply length and sound-player flag is fixed (see the .cpp);
//  - the reply buffers and mode buffers are reused and never cleared, so a failed mode
//    query leaves the previous reply in place and the mode test is made on that;
//  - a status query through MciQuery() marks a failure as "Error:<code>" in its result,
//    and the CD poll recognises a failure by "ERR" anywhere in the upper-cased text;
//  - the CD and sound-player calls store their return codes in the shared last result;
//    the MP3 commands leave it alone.
//
// One instance per process (Quorvel.scr's startup platform in launcher/win32 owns it);
// tests build their own over a fake platform. Not reentrant: all calls come from the
// user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "common/bgm_settings.h"
#include "music/music_platform.h"

namespace quorvel {

class BgmModule {
 public:
  // Sound-player flags.
  static constexpr uint32_t kSndSync = 0;
  static constexpr uint32_t kSndAsync = 1;
  static constexpr uint32_t kSndLoop = 8;

  // The settings are read at every call; `lastApiResult` receives platform results.
  BgmModule(MusicPlatform& platform, const BgmSettings& settings, int32_t& lastApiResult);
  BgmModule(const BgmModule&) = delete;
  BgmModule& operator=(const BgmModule&) = delete;

  // MCI command layer.
  // Sends `command`; `reply` receives the device's answer or the error text. Returns 0,
  // the MCI error code, or -1 for an empty command (nothing sent).
  int32_t MciSend(const std::string& command, std::string& reply);
  // A status query: the reply, or "Error:" followed by the code.
  std::string MciQuery(const std::string& command);
  // "play <device>[ from <from>][ to <to>]"; an empty text omits its part.
  int32_t MciPlay(const std::string& device, const std::string& from, const std::string& to);
  const std::string& MciLastReply() const { return mciLastReply_; }

  // Audio CD in the default drive, optionally repeating BgmRepeatTrack.
  void CdOpen();
  void CdPoll();
  void CdStop();
  // False once a poll met a drive error; the saver run stops polling then.
  bool CdPollActive() const { return cdPollActive_; }

  // MP3 file BgmFile, started again from its beginning whenever it has ended.
  void Mp3Play();
  bool Mp3IsPlaying();
  void Mp3KeepLooping();
  void Mp3Stop();

  // WAV file BgmFile, looped by the sound player.
  void WavPlay();
  void WavStop();

 private:
  // A command sent straight to the platform; `reply` may be null with length 0.
  uint32_t SendDirect(const std::string& command, char* reply = nullptr, uint32_t replyLength = 0);
  // Ends the tick of a CD poll that met an error.
  void EndCdPolling() { cdPollActive_ = false; }

  MusicPlatform& platform_;
  const BgmSettings& settings_;
  int32_t& lastApiResult_;

  char mciReplyBuffer_[512] = {};
  char mciErrorBuffer_[256] = {};
  std::string mciLastReply_;
  char cdModeBuffer_[256] = {};  // 255 offered: the last byte always stays NUL
  char mp3ModeBuffer_[30] = {};  // all 30 offered
  bool cdPollActive_ = false;
};

}  // namespace quorvel
