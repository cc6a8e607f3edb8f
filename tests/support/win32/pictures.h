// Pictures for tests, read through GDI: the primary screen as the user sees it, a
// window's client area from its own DC (right even when another window covers it, and
// including its children), and a bitmap of ours; and where a test keeps the pictures it
// took, for a person to look at.
#pragma once

#include <windows.h>

#include <string>

#include "support/image.h"

namespace quorvel::test {

Image CaptureScreen();
// A part of the primary screen, in screen pixels.
Image CaptureScreenArea(const RECT& area);
// Reliable in the process that owns the window; another process's window gives
// whatever is on top of it.
Image CaptureClient(HWND window);
Image ImageOfBitmap(HBITMAP bitmap);
// A GDI colour as a picture's pixel, to compare with what a picture holds.
inline Rgb RgbOf(COLORREF colour) { return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

// Writes `image` as a PNG named `name` into the build's artifacts folder, never into the
// folder the test happens to run in (which may be the source tree).
bool SaveArtifact(const Image& image, const std::string& name);

}  // namespace quorvel::test
