// Driving the dialog of "Quorvel.scr /c" from outside, as a user does: its windows found
// by class and place, real clicks at the pixel places of its controls (the windowless
// labels and markers by their twips inside the panel) and real typing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace quorvel::test {

constexpr char kDialogTitle[] = "<Quorvel>";

// The windows of the dialog that a test clicks.
struct DialogWindows {
  HWND dialog = nullptr, panel = nullptr, repeatBox = nullptr;
  HWND cmdBgm = nullptr, cmdSet = nullptr, cmdCan = nullptr, cmdEtc = nullptr;
};
DialogWindows FindDialogWindows();

// The middle of a control in the panel, given in twips, on the screen (15 twips a pixel).
POINT InPanel(HWND panel, int32_t left, int32_t top, int32_t width, int32_t height);
inline POINT LabelCd(HWND panel) { return InPanel(panel, 540, 840, 300, 195); }
inline POINT LabelFile(HWND panel) { return InPanel(panel, 540, 1440, 300, 195); }
inline POINT MarkerNone(HWND panel) { return InPanel(panel, 300, 1140, 180, 180); }
inline POINT MarkerFile(HWND panel) { return InPanel(panel, 300, 1440, 180, 180); }
// A point of the form itself, below the panel and left of the buttons, on the screen.
POINT FormBackground(HWND dialog);

void ClickAt(POINT p, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP);
void Type(WORD key);
// The repeat box's edit part, cleared and typed into.
void TypeRepeat(const DialogWindows& w, const std::string& digits);

}  // namespace quorvel::test
