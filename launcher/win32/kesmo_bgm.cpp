#include "launcher/win32/kesmo_bgm.h"

#include "music/win32/winmm_music_platform.h"

namespace quorvel {

BgmModule& Kesmo_BGM() {
  static WinmmMusicPlatform platform;
  static BgmModule module(platform, Bgm, LastApiResult);
  return module;
}

}  // namespace quorvel
