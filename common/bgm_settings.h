// The three music settings of Quorvel.scr, and the screen point the settings dialog
// anchors its animation at. The program's entry owns the one instance of each (see
// launcher/process_values.h): the settings store fills the settings, the saver run and
// the music sources read them, and only the settings dialog changes them.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

struct BgmSettings {
  int16_t BgmMode = 0;         // 0 no music, 1 music CD, 2 MP3 or WAV file; others play nothing
  int16_t BgmRepeatTrack = 0;  // CD track to repeat; 0 = none, the disc plays on
  std::string BgmFile;         // full path of the MP3 or WAV file (Shift-JIS); empty = none
};

// A screen position held as two 16-bit signed coordinates.
struct ScreenPoint16 {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(ScreenPoint16 a, ScreenPoint16 b) { return a.x == b.x && a.y == b.y; }
};

}  // namespace quorvel
