// The process-wide music module of Quorvel.scr, over winmm, reading the process-wide
// settings (quorvel::Bgm) and storing results in quorvel::LastApiResult. Main's platform
// hands it to the saver run's form, which starts, polls and stops the music with it.
#pragma once

#include "music/bgm_module.h"

namespace quorvel {

BgmModule& Kesmo_BGM();

}  // namespace quorvel
