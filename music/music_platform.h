// The platform calls of the background music, as one small interface: the MCI command
// strings, the error texts, the wave output devices and the sound player. The real
// program uses winmm (music/win32/); the tests use a fake device that behaves like it.
// Texts are Shift-JIS both ways (a music file's path as Quorvel.ini holds it); the
// Windows side decodes them itself for winmm's Unicode calls.
#pragma once

#include <cstdint>

namespace quorvel {

class MusicPlatform {
 public:
  virtual ~MusicPlatform() = default;

  // mciSendString with callback window 0. `reply` may be null with `replyLength` 0 for a
  // command whose answer is not wanted. Returns 0 or the MCI error code.
  virtual uint32_t SendMciString(const char* command, char* reply, uint32_t replyLength) = 0;

  // mciGetErrorString: true when a text was found for `code`.
  virtual bool GetMciErrorString(uint32_t code, char* text, uint32_t textLength) = 0;

  // waveOutGetNumDevs.
  virtual uint32_t WaveOutDeviceCount() = 0;

  // PlaySound with no module; a null `soundName` stops the current sound.
  virtual int32_t PlaySoundName(const char* soundName, uint32_t flags) = 0;
};

}  // namespace quorvel
