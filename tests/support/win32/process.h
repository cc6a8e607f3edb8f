// The processes of end-to-end tests: start one, read its exit code, end it, and find the
// programs under test. Their windows are in windows_of.h, input in input.h, waiting in
// waiting.h.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

namespace quorvel::test {

// An owned process started by a test; killed on destruction if it is still running,
// so that a failed test never leaves a full-screen window behind for the next one.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();

  // Starts `path` with `arguments` (the text after the program path) in `folder`
  // (empty: the program's own folder). Returns false when CreateProcess fails.
  bool Start(const std::string& path, const std::string& arguments = "", const std::string& folder = "");
  // The same by Unicode paths, which may hold any character.
  bool Start(const std::wstring& path, const std::wstring& arguments, const std::wstring& folder);

  bool Running() const;
  // Waits for the process to end; returns its exit code, or -1 on timeout.
  long WaitForExit(std::chrono::milliseconds timeout);
  void Kill();
  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
};

// The folder that holds the test program, with a trailing backslash.
std::string ProgramFolder();
// The folder of the Windows build's programs (Quorvel.dll, Quorvel.scr).
std::string ProductFolder();

// Ends the process of the window titled "QuorvelVC" as a crash would, without closing its
// windows first; true once that process has ended.
bool TerminateRenderer();

}  // namespace quorvel::test
