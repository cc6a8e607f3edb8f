// The mouse as window messages carry it, decoded in one place for every window of ours:
// which button a press or release is about, which buttons and keys are held, where.
#pragma once

#include <windows.h>

namespace quorvel::forms {

// Button codes as mouse events carry them.
enum MouseButtonCode : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
// Shift codes as mouse events carry them.
enum ShiftCode : int { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

struct MouseEvent {
  int button = 0;  // the button that went down or up; the buttons held for a move
  int shift = 0;
  int x = 0;  // pixels from the control's top-left corner
  int y = 0;
};

// The button a press or release is about; 0 for any other message.
int ButtonOf(UINT message);
bool IsButtonDown(UINT message);
bool IsButtonUp(UINT message);
// The buttons held, from a mouse message's wParam.
int HeldButtons(WPARAM keys);
// Shift, Ctrl (from wParam) and Alt (from the keyboard's state).
int ShiftOf(WPARAM keys);
// The client coordinates of a mouse message, negative ones too.
POINT PointOf(LPARAM position);

}  // namespace quorvel::forms
