// When the renderer window closes: the rules of its input procedure, in one place.
//
// The Win32 window procedures translate each window message into a SaverMessage, call
// ApplyCloseRules and carry out the SaverAction it returns (hide the cursor, post a close
// request, return a value or hand the message to the default procedure). Everything the
// rules need from the system while they decide (the cursor position, the password check)
// comes through SaverInputPort, so the rules run and are tested without a window.
//
// The rules in short:
//  - A close request is refused until the user has really done something (InputSeen);
//    then, on Windows 9x, the screen-saver password must pass. A refused password makes
//    the cursor position at the end of the dialog the new mouse reference.
//  - While the password dialog is open, every other message goes straight to the default
//    procedure: no input is looked at.
//  - Key-down, system key-down, the three button-down messages and switching to another
//    program ask to close. Activation moving between the renderer's own windows is not
//    a switch to another program (Windows sends no WM_ACTIVATEAPP within one thread).
//  - The first mouse-move message never counts as input (Windows sends one when the
//    window appears under the cursor). After it, a jump of more than MouseMoveThreshold
//    pixels (|dx| + |dy|) between two mouse-move messages asks to close; smaller moves
//    drag the reference along, so a slow drift never closes.
//  - The black covers over the other monitors (monitor_covers.h) follow the same rules
//    with the same state: one reference position in screen coordinates, whichever window
//    the pointer is over, so a slow drift across a monitor's edge never closes either. A
//    cover never closes on its own: every close request, its own included, goes to the
//    swarm window, whose destruction takes the covers with it.
#pragma once

namespace quorvel {

struct ScreenPoint {
  long x = 0;
  long y = 0;
  friend bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }
};

// The largest mouse movement, |dx| + |dy| between two mouse-move messages, that does not
// close the window.
constexpr long MouseMoveThreshold = 4;

// The renderer's flags, one instance for the program (held by SaverProgram, see
// win32/saver_window.h).
struct SaverState {
  bool SceneRunning = false;          // true from the end of scene set-up to its teardown
  bool InputSeen = false;             // first real user input seen; never reset
  bool MouseMoveSeen = false;         // first mouse-move message seen
  bool PasswordDialogActive = false;  // the Windows 9x password dialog is open
  ScreenPoint LastCursorPos;          // reference position for mouse-move closing
};

// A frame may be drawn only between scene set-up and teardown, and never while the
// password dialog is open (the picture stands still behind it).
inline bool FrameAllowed(const SaverState& state) {
  return state.SceneRunning && !state.PasswordDialogActive;
}

// The window messages the rules tell apart.
enum class SaverMessage {
  Close,             // WM_CLOSE
  Shown,             // WM_SHOWWINDOW, being shown
  Hidden,            // WM_SHOWWINDOW, being hidden
  AppActivated,      // WM_ACTIVATEAPP, this program becomes active
  AppDeactivated,    // WM_ACTIVATEAPP, another program becomes active
  KeyDown,           // WM_KEYDOWN
  SystemKeyDown,     // WM_SYSKEYDOWN
  LeftButtonDown,    // WM_LBUTTONDOWN
  RightButtonDown,   // WM_RBUTTONDOWN
  MiddleButtonDown,  // WM_MBUTTONDOWN
  SetCursor,         // WM_SETCURSOR
  MouseMove,         // WM_MOUSEMOVE
  Other,             // anything else, key-up and button-up included
};

enum class SaverReply {
  Default,     // hand the message to the default window procedure and return its result
  ReturnZero,  // return 0 without the default procedure (a refused close request)
  ReturnTrue,  // return TRUE without the default procedure (cursor already set)
};

struct SaverAction {
  SaverReply reply = SaverReply::Default;
  bool hideCursor = false;  // SetCursor(NULL) before replying
  bool postClose = false;   // post a close request to the swarm window
  friend bool operator==(const SaverAction& a, const SaverAction& b) {
    return a.reply == b.reply && a.hideCursor == b.hideCursor && a.postClose == b.postClose;
  }
};

// What the rules ask of the system while deciding.
class SaverInputPort {
 public:
  virtual ~SaverInputPort() = default;
  virtual ScreenPoint CursorPosition() = 0;
  // The Windows 9x screen-saver password check; true when the window may close.
  virtual bool VerifyPassword() = 0;
};

// The rules of the swarm window.
SaverAction ApplyCloseRules(SaverMessage message, SaverState& state, SaverInputPort& port);
// The rules of a cover window: the swarm window's, except that a close request it gets is
// handed on to the swarm window (postClose) and refused for the cover itself.
SaverAction ApplyCoverRules(SaverMessage message, SaverState& state, SaverInputPort& port);

// System commands that would start another saver or switch away from the full-screen
// window; the renderer swallows them.
enum class SystemCommand { ScreenSave, NextWindow, PrevWindow, Other };
bool SwallowsSystemCommand(SystemCommand command);

}  // namespace quorvel
