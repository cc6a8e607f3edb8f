// The process-wide music module of Quorvel.scr, over winmm, reading the process-wide
// settings (quorvel::Bgm) and storing results in quorvel::LastApiResult. The saver run
// calls it from its start, timer and end handlers, for example:
//   Kesmo_BGM().CdPoll();  timer2.SetEnabled(Kesmo_BGM().CdPollActive());
#pragma once

#include "music/bgm_module.h"

namespace quorvel {

BgmModule& Kesmo_BGM();

}  // namespace quorvel
