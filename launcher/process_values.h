// The values that Quorvel.scr's parts share for the life of the process. The program's
// entry owns the one instance and hands each part, by reference, the values it reads or
// writes; nothing reaches them any other way.
#pragma once

#include <cstdint>

#include "common/bgm_settings.h"

namespace quorvel {

struct ProcessValues {
  // Filled by LoadSettings; read by the saver run and the music; changed only by the
  // settings dialog.
  BgmSettings Bgm;
  // The result of the most recent platform call (window, profile, MCI, sound player,
  // cursor, file dialog). Only a caller that tests a result reads it, right after its own
  // call.
  int32_t LastApiResult = 0;
  // Where the mouse cursor stood when the settings dialog loaded: its open animation
  // starts there and its close animation ends there.
  ScreenPoint16 CursorAnchor;
  // The cursor display counter left by the hide of an "S" start; the run gives it back
  // as the show flag when it ends.
  int32_t SavedCursorCount = 0;
};

}  // namespace quorvel
