#include "renderer/win32/saver_window.h"

#include "renderer/win32/password_win32.h"
#include "renderer/win32/scene_win32.h"

namespace quorvel {

HINSTANCE SaverInstance = nullptr;
HWND SaverWindow = nullptr;
SaverState Saver;

namespace {

std::unique_ptr<PasswordSystem> MakeWin32PasswordSystem(HWND owner) {
  return std::make_unique<Win32PasswordSystem>(owner);
}

PasswordSystemFactory CurrentPasswordSystem = MakeWin32PasswordSystem;

// The window class, registered for the life of the window and unregistered after it.
class RegisteredSaverClass {
 public:
  explicit RegisteredSaverClass(HINSTANCE instance) : instance_(instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SaverWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(SaverIconId));
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = SaverClassName;
    registered_ = RegisterClassA(&windowClass) != 0;
  }
  RegisteredSaverClass(const RegisteredSaverClass&) = delete;
  RegisteredSaverClass& operator=(const RegisteredSaverClass&) = delete;
  ~RegisteredSaverClass() {
    if (registered_) UnregisterClassA(SaverClassName, instance_);
  }
  bool Registered() const { return registered_; }

 private:
  HINSTANCE instance_;
  bool registered_ = false;
};

// Another saver window that never got its working title: bring it forward instead.
bool ForwardToOtherSaverWindow() {
  HWND other = FindWindowA(SaverClassName, SaverCreationTitle);
  if (!other || !IsWindow(other)) return false;
  SetForegroundWindow(other);
  return true;
}

int RunMessageLoop() {
  MSG message{};
  for (;;) {
    while (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      RenderIfActive();
      Sleep(0);
    }
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return SaverMessageQueueFailed;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// What the close rules ask of the system, for one message of one window.
class Win32SaverInputPort : public SaverInputPort {
 public:
  explicit Win32SaverInputPort(HWND hwnd) : hwnd_(hwnd) {}
  ScreenPoint CursorPosition() override {
    POINT at{};
    GetCursorPos(&at);
    return {at.x, at.y};
  }
  bool VerifyPassword() override { return VerifySaverPassword(hwnd_) != FALSE; }

 private:
  HWND hwnd_;
};

SaverMessage TranslateForCloseRules(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_CLOSE: return SaverMessage::Close;
    case WM_SHOWWINDOW: return wParam ? SaverMessage::Shown : SaverMessage::Hidden;
    case WM_ACTIVATEAPP: return wParam ? SaverMessage::AppActivated : SaverMessage::AppDeactivated;
    case WM_KEYDOWN: return SaverMessage::KeyDown;
    case WM_SYSKEYDOWN: return SaverMessage::SystemKeyDown;
    case WM_LBUTTONDOWN: return SaverMessage::LeftButtonDown;
    case WM_RBUTTONDOWN: return SaverMessage::RightButtonDown;
    case WM_MBUTTONDOWN: return SaverMessage::MiddleButtonDown;
    case WM_SETCURSOR: return SaverMessage::SetCursor;
    case WM_MOUSEMOVE: return SaverMessage::MouseMove;
    default: return SaverMessage::Other;
  }
}

SystemCommand TranslateSystemCommand(WPARAM wParam) {
  // The low four bits of a system command are the system's own.
  switch (wParam & 0xFFF0) {
    case SC_SCREENSAVE: return SystemCommand::ScreenSave;
    case SC_NEXTWINDOW: return SystemCommand::NextWindow;
    case SC_PREVWINDOW: return SystemCommand::PrevWindow;
    default: return SystemCommand::Other;
  }
}

void CaptureCursorPosition() {
  POINT at{};
  GetCursorPos(&at);
  Saver.LastCursorPos = {at.x, at.y};
}

}  // namespace

int RunSaverWindow() {
  Saver = SaverState{};
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (ForwardToOtherSaverWindow()) return AnotherSaverRunning;

  RegisteredSaverClass saverClass(SaverInstance);
  if (!saverClass.Registered()) return SaverClassNotRegistered;

  SaverWindow = CreateWindowExA(WS_EX_TOPMOST, SaverClassName, SaverCreationTitle,
                                WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                width, height, nullptr, nullptr, SaverInstance, nullptr);
  if (!SaverWindow) return SaverWindowNotCreated;

  SetForegroundWindow(SaverWindow);
  const int exitCode = RunMessageLoop();
  SaverWindow = nullptr;
  return exitCode;
}

LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CaptureCursorPosition();
      SetCursor(nullptr);
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_SYSCOMMAND:
      if (SwallowsSystemCommand(TranslateSystemCommand(wParam))) return 0;
      break;
  }
  return SceneWindowProc(hwnd, message, wParam, lParam);
}

LRESULT SceneWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      LoadDefaultSettings();
      // The saver run of Quorvel.scr knows the renderer by this title alone.
      SetWindowTextA(hwnd, SaverTitle);
      SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
      InitScene(hwnd);
      Saver.SceneRunning = true;
      break;
    case WM_DESTROY:
      Saver.SceneRunning = false;
      ShutdownScene(hwnd);
      break;
  }
  return SaverInputProc(hwnd, message, wParam, lParam);
}

LRESULT SaverInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32SaverInputPort port(hwnd);
  const SaverAction action = ApplyCloseRules(TranslateForCloseRules(message, wParam), Saver, port);
  if (action.hideCursor) SetCursor(nullptr);
  if (action.postClose) PostMessageA(hwnd, WM_CLOSE, 0, 0);
  switch (action.reply) {
    case SaverReply::ReturnZero: return 0;
    case SaverReply::ReturnTrue: return TRUE;
    case SaverReply::Default: break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RenderIfActive() {
  if (FrameAllowed(Saver)) RenderFrame();
}

BOOL VerifySaverPassword(HWND hwnd) {
  const std::unique_ptr<PasswordSystem> system = CurrentPasswordSystem(hwnd);
  return CheckSaverPassword(*system, Saver.PasswordDialogActive) ? TRUE : FALSE;
}

void SetPasswordSystemFactory(PasswordSystemFactory factory) {
  CurrentPasswordSystem = factory ? factory : MakeWin32PasswordSystem;
}

}  // namespace quorvel
