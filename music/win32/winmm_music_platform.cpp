#include "music/win32/winmm_music_platform.h"

#include <windows.h>
// After windows.h, which defines the types it uses.
#include <mmsystem.h>

namespace quorvel {

// No wait or notify flag and no callback window: the call returns once the device has
// taken the command, and playback goes on inside the platform.
uint32_t WinmmMusicPlatform::SendMciString(const char* command, char* reply, uint32_t replyLength) {
  return mciSendStringA(command, reply, replyLength, nullptr);
}

bool WinmmMusicPlatform::GetMciErrorString(uint32_t code, char* text, uint32_t textLength) {
  return mciGetErrorStringA(code, text, textLength) != FALSE;
}

uint32_t WinmmMusicPlatform::WaveOutDeviceCount() { return waveOutGetNumDevs(); }

int32_t WinmmMusicPlatform::PlaySoundName(const char* soundName, uint32_t flags) {
  return PlaySoundA(soundName, nullptr, flags);
}

}  // namespace quorvel
