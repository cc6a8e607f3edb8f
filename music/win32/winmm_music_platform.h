// The music module's platform calls over winmm: MCI command strings, MCI error texts,
// the wave output device count and the sound player.
#pragma once

#include "music/music_platform.h"

namespace quorvel {

class WinmmMusicPlatform : public MusicPlatform {
 public:
  uint32_t SendMciString(const char* command, char* reply, uint32_t replyLength) override;
  bool GetMciErrorString(uint32_t code, char* text, uint32_t textLength) override;
  uint32_t WaveOutDeviceCount() override;
  int32_t PlaySoundName(const char* soundName, uint32_t flags) override;
};

}  // namespace quorvel
