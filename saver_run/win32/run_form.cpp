#include "saver_run/win32/run_form.h"

#include <vector>

#include "common/program_names.h"
#include "common/win32/wide_text.h"
#include "forms/win32/application.h"

namespace quorvel {
namespace {

constexpr uint32_t kMp3LoopIntervalMs = 1000;
constexpr uint32_t kCdPollIntervalMs = 200;
constexpr uint32_t kWatchIntervalMs = 50;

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
                 int32_t& savedCursorCount, int32_t& lastApiResult)
    : music_(music),
      lastApiResult_(lastApiResult),
      form_(RunFormStyle(), *this),
      mp3LoopTimer_(form_, kMp3LoopIntervalMs, false, [this] { run_.OnMp3LoopTimer(); }),
      cdPollTimer_(form_, kCdPollIntervalMs, false, [this] { run_.OnCdPollTimer(); }),
      watchTimer_(form_, kWatchIntervalMs, true, [this] { run_.OnWatchTimer(); }),
      run_(*this, *this, settings, cursorAtStart, savedCursorCount) {}

RunForm::~RunForm() = default;

std::string RunForm::ApplicationFolder() { return forms::ApplicationFolder(); }

void RunForm::StartProgram(const std::string& path) {
  ReleaseStartedProgram();
  // Started in Unicode: the folder's name may hold any character.
  const std::wstring program = WideFromUtf8(path);
  std::vector<wchar_t> commandLine(program.begin(), program.end());
  commandLine.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;  // a normal window that gets the focus
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, &startup, &process);
  lastApiResult_ = started;
  if (!started) return;
  OwnedHandle thread(process.hThread);  // not needed: closed at once
  renderer_.Reset(process.hProcess);
}

bool RunForm::StartedProgramRunning() {
  return renderer_ && WaitForSingleObject(renderer_.Get(), 0) == WAIT_TIMEOUT;
}

void RunForm::ReleaseStartedProgram() { renderer_.Reset(); }

bool RunForm::TopLevelWindowTitled(const char* title) { return FindWindowA(nullptr, title) != nullptr; }

uint32_t RunForm::MillisecondsNow() { return GetTickCount(); }

int32_t RunForm::ShowCursor(int32_t showFlag) {
  return lastApiResult_ = ::ShowCursor(showFlag != 0 ? TRUE : FALSE);
}

forms::Timer& RunForm::TimerOf(RunTimer timer) {
  switch (timer) {
    case RunTimer::Mp3Loop: return mp3LoopTimer_;
    case RunTimer::CdPoll: return cdPollTimer_;
    case RunTimer::Watch: break;
  }
  return watchTimer_;
}

void RunForm::SetTimerEnabled(RunTimer timer, bool enabled) { TimerOf(timer).SetEnabled(enabled); }

bool RunForm::TimerEnabled(RunTimer timer) { return TimerOf(timer).Enabled(); }

void RunForm::UnloadForm() { form_.Unload(); }

void RunForm::EndProgram() { forms::EndProgramNow(); }

}  // namespace quorvel
