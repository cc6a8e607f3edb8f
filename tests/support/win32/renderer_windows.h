// The running renderer seen from outside: its windows, and a way to know that it has
// handled the input already queued for it.
#pragma once

#include <windows.h>

#include <vector>

#include "support/win32/process.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {

// Every top-level window titled "QuorvelVC", of one process or of any (processId 0).
std::vector<HWND> RendererWindows(DWORD processId = 0);

// The window titled "QuorvelVC" of `process`, or null.
HWND WindowOf(const ChildProcess& process);

// WaitUntilHandled (windows_of.h) for the renderer: its loop looks at its queue between
// frames and takes queued messages before it draws again, so after the round trips the
// input, and the close request it may have posted, have gone through. The renderer's
// other windows share its thread and queue, so this holds for them too.
//
// WaitUntilHandledHoldingCursor does the same for a mouse move to `at`, holding Wine's idea
// of the cursor there meanwhile. Under Wine a synthetic move cannot reach the X pointer
// while another program holds a pointer grab (Wine takes one for a full-screen window,
// such as the renderer's: "refusing to warp pointer ... without exclusive grab"), and a
// program's GetCursorPos asks X once the position Wine keeps is 100 ms old: a renderer
// slow to get to the move (a frame takes that long in the 32-bit build) would read where
// the pointer was long before and take it for a jump. Setting the same position again
// keeps Wine's own position fresh until the move is handled.
void WaitUntilHandledHoldingCursor(HWND window, POINT at);

// Ends the process of the window titled "QuorvelVC" as a crash would, without closing its
// windows first; true once that process has ended.
bool TerminateRenderer();

}  // namespace quorvel::test
