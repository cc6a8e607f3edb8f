// Real input for tests, through SendInput, as the system delivers it to the foreground
// window: keys, mouse moves and buttons, and where to point at a window.
#pragma once

#include <windows.h>

namespace quorvel::test {

void PressKey(WORD virtualKey);
void ReleaseKey(WORD virtualKey);
void MoveMouseTo(int x, int y);  // absolute, in screen pixels, on any monitor
void MoveMouseBy(int dx, int dy);
void MouseButton(DWORD downOrUpFlag);  // MOUSEEVENTF_LEFTDOWN, ...

// The middle of a window, in screen pixels.
POINT CentreOf(HWND window);

// WaitUntilHandled (waiting.h) for a mouse move to `at`, holding Wine's idea of the cursor
// there meanwhile. Under Wine a synthetic move cannot reach the X pointer while another
// program holds a pointer grab (Wine takes one for a full-screen window, such as the
// renderer's: "refusing to warp pointer ... without exclusive grab"), and a program's
// GetCursorPos asks X once the position Wine keeps is 100 ms old: a renderer slow to get
// to the move (a frame takes that long in the 32-bit build) would read where the pointer
// was long before and take it for a jump. Setting the same position again keeps Wine's
// own position fresh until the move is handled.
void WaitUntilHandledHoldingCursor(HWND window, POINT at);

}  // namespace quorvel::test
