#include "saver_run/saver_run.h"

#include "common/program_names.h"
#include "common/shift_jis.h"

namespace quorvel {

std::string FileKindOf(const std::string& path) { return ShiftJisUpper(ShiftJisLastCharacters(path, 3)); }

SaverRun::SaverRun(RunPlatform& platform, RunMusic& music, const BgmSettings& settings,
                   CursorAtStart cursorAtStart, int32_t& savedCursorCount)
    : platform_(platform),
      music_(music),
      settings_(settings),
      cursorAtStart_(cursorAtStart),
      savedCursorCount_(savedCursorCount) {}

void SaverRun::Load() {
  platform_.StartProgram(platform_.ApplicationFolder() + "\\Quorvel.dll");
  startedAt_ = platform_.MillisecondsNow();

  if (settings_.BgmMode == 1) {
    music_.CdOpen();
    platform_.SetTimerEnabled(RunTimer::CdPoll, true);
  } else if (settings_.BgmMode == 2) {
    const std::string kind = FileKindOf(settings_.BgmFile);
    if (kind == "WAV") {
      music_.WavPlay();
    } else if (kind == "MP3") {
      music_.Mp3Play();
      platform_.SetTimerEnabled(RunTimer::Mp3Loop, true);
    }
  }
}

void SaverRun::OnMp3LoopTimer() { music_.Mp3KeepLooping(); }

void SaverRun::OnCdPollTimer() {
  music_.CdPoll();
  platform_.SetTimerEnabled(RunTimer::CdPoll, music_.CdPollActive());
}

bool SaverRun::RendererHadFairStart() {
  if (fairStartOver_) return true;
  const bool windowSeen = platform_.TopLevelWindowTitled(kRendererWindowTitle);
  const bool timedOut = platform_.MillisecondsNow() - startedAt_ >= kRendererStartTimeoutMs;
  if (windowSeen || timedOut || !platform_.StartedProgramRunning()) {
    fairStartOver_ = true;
    platform_.ReleaseStartedProgram();
  }
  return fairStartOver_;
}

void SaverRun::OnWatchTimer() {
  if (!RendererHadFairStart()) return;
  if (platform_.TopLevelWindowTitled(kRendererWindowTitle)) return;
  platform_.SetTimerEnabled(RunTimer::Watch, false);
  platform_.UnloadForm();
}

void SaverRun::QueryUnload() {
  if (platform_.TimerEnabled(RunTimer::CdPoll)) {
    platform_.SetTimerEnabled(RunTimer::CdPoll, false);
    music_.CdStop();
  }
  if (settings_.BgmMode == 2) {
    const std::string kind = FileKindOf(settings_.BgmFile);
    if (kind == "WAV") {
      music_.WavStop();
    } else if (kind == "MP3") {
      platform_.SetTimerEnabled(RunTimer::Mp3Loop, false);
      music_.Mp3Stop();
    }
  }
  if (cursorAtStart_ == CursorAtStart::Hidden) savedCursorCount_ = platform_.ShowCursor(savedCursorCount_);
  platform_.EndProgram();
}

}  // namespace quorvel
