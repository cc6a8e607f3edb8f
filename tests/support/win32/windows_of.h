// Looking at windows from a test: the top-level windows of a process, those found by
// title, the renderer's and the dialog box (a message box, a common dialog) a program
// shows, their texts and classes as the program's bytes, and bytes written out so that a
// mismatch of Shift-JIS texts is readable.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace quorvel::test {

class ChildProcess;

std::string TextOf(HWND window);
// The text as Windows keeps it, the same whatever the system's code page.
std::wstring WideTextOf(HWND window);
std::string ClassOf(HWND window);
// "5b 53 ..." for the bytes of `bytes`.
std::string Hex(const std::string& bytes);

// The top-level windows of one process, or of any (processId 0), hidden ones included,
// from the top of the Z order.
std::vector<HWND> TopLevelWindows(DWORD processId = 0);
// The visible ones among them.
std::vector<HWND> VisibleWindowsOf(DWORD processId);
// A shown dialog box window (class "#32770") of the process, or null.
HWND DialogOf(DWORD processId);

// A top-level window with exactly this title (any class, hidden ones included), or null.
HWND FindTitled(const char* title);
HWND FindTitled(const wchar_t* title);
bool WaitForTitled(const char* title, std::chrono::milliseconds timeout);
bool WaitUntilNoTitled(const char* title, std::chrono::milliseconds timeout);

// Every top-level window titled "QuorvelVC", of one process or of any (processId 0).
std::vector<HWND> RendererWindows(DWORD processId = 0);
// The window titled "QuorvelVC" of `process`, or null.
HWND WindowOf(const ChildProcess& process);

}  // namespace quorvel::test
