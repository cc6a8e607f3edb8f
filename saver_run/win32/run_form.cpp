#include "saver_run/win32/run_form.h"

#include <vector>

#include "common/program_names.h"
#include "forms/win32/application.h"

namespace quorvel {
namespace {

forms::FormStyle RunFormStyle() {
  forms::FormStyle style;
  style.caption = kRunFormTitle;
  style.border = forms::Border::None;
  style.controlBox = false;
  style.showInTaskbar = false;
  return style;
}

}  // namespace

RunForm::RunForm(BgmModule& music, const BgmSettings& settings, CursorAtStart cursorAtStart,
                 int32_t& savedCursorCount)
    : music_(music),
      form_(RunFormStyle(), *this),
      timer1_(form_, 1000, false, [this] { run_.OnMp3LoopTimer(); }),
      timer2_(form_, 200, false, [this] { run_.OnCdPollTimer(); }),
      timer3_(form_, 50, true, [this] { run_.OnWatchTimer(); }),
      run_(*this, *this, settings, cursorAtStart, savedCursorCount) {}

RunForm::~RunForm() { ReleaseStartedProgram(); }

std::string RunForm::ApplicationFolder() { return forms::ApplicationFolder(); }

void RunForm::StartProgram(const std::string& path) {
  ReleaseStartedProgram();
  std::vector<char> commandLine(path.begin(), path.end());
  commandLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;  // a normal window that gets the focus
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                      0, nullptr, nullptr, &startup, &process);
  LastApiResult = started;
  if (!started) return;
  CloseHandle(process.hThread);
  renderer_ = process.hProcess;
}

bool RunForm::StartedProgramRunning() {
  return renderer_ && WaitForSingleObject(renderer_, 0) == WAIT_TIMEOUT;
}

void RunForm::ReleaseStartedProgram() {
  if (renderer_) CloseHandle(renderer_);
  renderer_ = nullptr;
}

bool RunForm::TopLevelWindowTitled(const char* title) {
  return FindWindowA(nullptr, title) != nullptr;
}

uint32_t RunForm::MillisecondsNow() { return GetTickCount(); }

int32_t RunForm::ShowCursor(int32_t showFlag) {
  return LastApiResult = ::ShowCursor(showFlag != 0 ? TRUE : FALSE);
}

forms::Timer& RunForm::TimerOf(RunTimer timer) {
  switch (timer) {
    case RunTimer::Mp3Loop: return timer1_;
    case RunTimer::CdPoll: return timer2_;
    case RunTimer::Watch: break;
  }
  return timer3_;
}

void RunForm::SetTimerEnabled(RunTimer timer, bool enabled) { TimerOf(timer).SetEnabled(enabled); }

bool RunForm::TimerEnabled(RunTimer timer) { return TimerOf(timer).Enabled(); }

void RunForm::UnloadForm() { form_.Unload(); }

void RunForm::EndProgram() { forms::EndProgramNow(); }

}  // namespace quorvel
