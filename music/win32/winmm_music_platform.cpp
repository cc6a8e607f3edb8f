#include "music/win32/winmm_music_platform.h"

#include <windows.h>
// After windows.h, which defines the types it uses.
#include <mmsystem.h>

#include <string>
#include <vector>

#include "common/shift_jis.h"
#include "common/win32/system_library.h"
#include "common/win32/wide_text.h"

namespace quorvel {
namespace {

// winmm is loaded when the music first plays: a start that plays none never loads it.
// The Unicode calls: a music file's path reaches the device with every character, on
// any system.
struct Winmm {
  decltype(&mciSendStringW) sendString =
      SystemFunction<decltype(mciSendStringW)>("winmm.dll", "mciSendStringW");
  decltype(&mciGetErrorStringW) errorString =
      SystemFunction<decltype(mciGetErrorStringW)>("winmm.dll", "mciGetErrorStringW");
  decltype(&waveOutGetNumDevs) waveOutDevices =
      SystemFunction<decltype(waveOutGetNumDevs)>("winmm.dll", "waveOutGetNumDevs");
  decltype(&PlaySoundW) playSound = SystemFunction<decltype(PlaySoundW)>("winmm.dll", "PlaySoundW");
};

const Winmm& Library() {
  static const Winmm winmm;
  return winmm;
}

// What winmm answers when a device cannot be had at all.
constexpr uint32_t kNoDevice = MCIERR_DEVICE_NOT_INSTALLED;

// A wide answer into the caller's Shift-JIS buffer, cut as the buffer is, never inside
// a double-byte character, and closed with a NUL.
void CopyAnswer(const wchar_t* answer, char* buffer, uint32_t bufferLength) {
  if (buffer == nullptr || bufferLength == 0) return;
  const std::string text = ShiftJisFromUtf16Replacing(Utf16FromWide(answer));
  std::size_t length = 0;
  while (length < text.size()) {
    const std::size_t next = length + ShiftJisCharacterLength(text, length);
    if (next > bufferLength - 1) break;
    length = next;
  }
  text.copy(buffer, length);
  buffer[length] = '\0';
}

}  // namespace

// No wait or notify flag and no callback window: the call returns once the device has
// taken the command, and playback goes on inside the platform.
uint32_t WinmmMusicPlatform::SendMciString(const char* command, char* reply, uint32_t replyLength) {
  const auto send = Library().sendString;
  if (!send) return kNoDevice;
  std::vector<wchar_t> answer(replyLength + 1, L'\0');
  const MCIERROR code = send(WideFromShiftJis(command).c_str(), reply ? answer.data() : nullptr,
                             reply ? replyLength : 0, nullptr);
  CopyAnswer(answer.data(), reply, replyLength);
  return code;
}

bool WinmmMusicPlatform::GetMciErrorString(uint32_t code, char* text, uint32_t textLength) {
  const auto errorString = Library().errorString;
  std::vector<wchar_t> answer(textLength + 1, L'\0');
  if (!errorString || errorString(code, answer.data(), textLength) == FALSE) return false;
  CopyAnswer(answer.data(), text, textLength);
  return true;
}

uint32_t WinmmMusicPlatform::WaveOutDeviceCount() {
  const auto devices = Library().waveOutDevices;
  return devices ? devices() : 0;
}

int32_t WinmmMusicPlatform::PlaySoundName(const char* soundName, uint32_t flags) {
  const auto play = Library().playSound;
  if (!play) return FALSE;
  return soundName ? play(WideFromShiftJis(soundName).c_str(), nullptr, flags)
                   : play(nullptr, nullptr, flags);
}

}  // namespace quorvel
