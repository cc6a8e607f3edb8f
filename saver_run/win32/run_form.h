// Kesmo_S, the hidden run form of a saver run, titled "Kesmo_Main" so that later starts
// of the program see that a run goes on. It is never shown and never in the taskbar.
// The run's rules live in saver_run/saver_run.h; this form gives them a window, three
// timers, the renderer process and the cursor.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/win32/handles.h"
#include "forms/win32/form.h"
#include "music/bgm_module.h"
#include "saver_run/saver_run.h"

namespace quorvel {

class RunForm final : public forms::FormEvents, private RunPlatform, private RunMusic {
 public:
  // The program's values, by reference: the settings the run plays, the last result its
  // platform calls leave, and the cursor counter it gives back.
  RunForm(BgmModule& music, const BgmSettings& settings, CursorAtStart cursorAtStart,
          int32_t& savedCursorCount, int32_t& lastApiResult);
  ~RunForm() override;

  // Loads the form without showing it; its Load event starts the run.
  void Load() { form_.Load(); }

 private:
  // Form events.
  void OnLoad() override { run_.Load(); }
  void OnQueryUnload(forms::UnloadCause, bool&) override { run_.QueryUnload(); }

  // RunPlatform.
  std::string ApplicationFolder() override;
  void StartProgram(const std::string& path) override;
  bool StartedProgramRunning() override;
  void ReleaseStartedProgram() override;
  bool TopLevelWindowTitled(const char* title) override;
  uint32_t MillisecondsNow() override;
  int32_t ShowCursor(int32_t showFlag) override;
  void SetTimerEnabled(RunTimer timer, bool enabled) override;
  bool TimerEnabled(RunTimer timer) override;
  void UnloadForm() override;
  void EndProgram() override;

  // RunMusic: the process's music module.
  void CdOpen() override { music_.CdOpen(); }
  void CdPoll() override { music_.CdPoll(); }
  bool CdPollActive() const override { return music_.CdPollActive(); }
  void CdStop() override { music_.CdStop(); }
  void Mp3Play() override { music_.Mp3Play(); }
  void Mp3KeepLooping() override { music_.Mp3KeepLooping(); }
  void Mp3Stop() override { music_.Mp3Stop(); }
  void WavPlay() override { music_.WavPlay(); }
  void WavStop() override { music_.WavStop(); }

  forms::Timer& TimerOf(RunTimer timer);

  BgmModule& music_;
  int32_t& lastApiResult_;
  forms::Form form_;
  forms::Timer mp3LoopTimer_;  // Timer1, 1000 ms: Mp3KeepLooping
  forms::Timer cdPollTimer_;   // Timer2, 200 ms: CdPoll while CdPollActive
  forms::Timer watchTimer_;    // Timer3, 50 ms: the renderer watch
  SaverRun run_;
  OwnedHandle renderer_;  // held only until the renderer's start has been judged
};

}  // namespace quorvel
