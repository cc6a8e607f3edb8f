// The saver run: the life of the hidden run form (Kesmo_S, titled "Kesmo_Main").
//
//   Load        start Quorvel.dll by path; start the chosen music and its poll timer
//               (CD: CdOpen + Timer2; MP3: Mp3Play + Timer1; WAV: WavPlay).
//   Timer3      every 50 ms: once the renderer has had its fair start, no top-level
//               window titled "QuorvelVC" ends the run (unload → QueryUnload).
//   Timer2      every 200 ms: CdPoll; the timer stays on only while CdPollActive.
//   Timer1      every 1000 ms: Mp3KeepLooping.
//   QueryUnload stop the CD (if still polled), the WAV loop or the MP3 file; give the
//               cursor back after an "S" start; end the program at once. It runs for
//               any cause of unloading, the system closing the program at log-off too.
//
// The fair start: the renderer needs a moment to make its window, and a watch that ran
// before would end the run at once while the swarm went on without music. So the watch
// waits until the renderer's window has been seen, the renderer process has ended, or
// kRendererStartTimeout has passed, whichever comes first.
#pragma once

#include <cstdint>
#include <string>

#include "common/bgm_settings.h"

namespace quorvel {

// The music sources as the run uses them.
class RunMusic {
 public:
  virtual ~RunMusic() = default;
  virtual void CdOpen() = 0;
  virtual void CdPoll() = 0;
  virtual bool CdPollActive() const = 0;
  virtual void CdStop() = 0;
  virtual void Mp3Play() = 0;
  virtual void Mp3KeepLooping() = 0;
  virtual void Mp3Stop() = 0;
  virtual void WavPlay() = 0;
  virtual void WavStop() = 0;
};

enum class RunTimer { Mp3Loop /* Timer1 */, CdPoll /* Timer2 */, Watch /* Timer3 */ };

// What the run asks of the platform and of its form.
class RunPlatform {
 public:
  virtual ~RunPlatform() = default;
  // The program's folder in UTF-8, as StartProgram takes paths.
  virtual std::string ApplicationFolder() = 0;
  // Starts the program (a UTF-8 path) with its path alone as the command line, in a normal window that
  // gets the focus. Nothing of the process is kept once its start has been judged.
  virtual void StartProgram(const std::string& path) = 0;
  // Whether the started program is still running (false when it never started).
  virtual bool StartedProgramRunning() = 0;
  // Lets go of the started program: the run holds nothing of it afterwards.
  virtual void ReleaseStartedProgram() = 0;
  virtual bool TopLevelWindowTitled(const char* title) = 0;
  virtual uint32_t MillisecondsNow() = 0;
  // ShowCursor: one step up for a non-zero flag, down for zero; returns the new count.
  virtual int32_t ShowCursor(int32_t showFlag) = 0;
  virtual void SetTimerEnabled(RunTimer timer, bool enabled) = 0;
  virtual bool TimerEnabled(RunTimer timer) = 0;
  // Unloads the run form, which raises QueryUnload.
  virtual void UnloadForm() = 0;
  // Ends the program at once: no further form event runs.
  virtual void EndProgram() = 0;
};

constexpr uint32_t kRendererStartTimeoutMs = 10000;

// What kind of music file a path names: the last three characters, upper-cased (the
// whole path when it is shorter). Characters, not bytes: a double-byte Shift-JIS
// character counts as one, so its trail byte is never taken for a letter.
std::string FileKindOf(const std::string& path);

// Whether the start hid the cursor (an "S" start): the run then shows it again at its end.
enum class CursorAtStart { Shown, Hidden };

class SaverRun {
 public:
  SaverRun(RunPlatform& platform, RunMusic& music, const BgmSettings& settings, CursorAtStart cursorAtStart,
           int32_t& savedCursorCount);

  void Load();
  void OnMp3LoopTimer();  // Timer1
  void OnCdPollTimer();   // Timer2
  void OnWatchTimer();    // Timer3
  void QueryUnload();

 private:
  bool RendererHadFairStart();

  RunPlatform& platform_;
  RunMusic& music_;
  const BgmSettings& settings_;
  CursorAtStart cursorAtStart_;
  int32_t& savedCursorCount_;
  uint32_t startedAt_ = 0;
  bool fairStartOver_ = false;
};

}  // namespace quorvel
