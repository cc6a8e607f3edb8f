#include "renderer/win32/saver_window.h"

#include "renderer/win32/password_system.h"

namespace quorvel {

std::unique_ptr<PasswordSystem> MakeWin32PasswordSystem(HWND owner) {
  return std::make_unique<Win32PasswordSystem>(owner);
}

namespace {

// The program a window was made for: handed over in its creation data and kept in its
// user data. Null for the few messages that come before WM_NCCREATE.
SaverProgram* ProgramOf(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    void* program = reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(program));
    return static_cast<SaverProgram*>(program);
  }
  return reinterpret_cast<SaverProgram*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// A window class, registered for the life of the windows and unregistered after them.
class RegisteredClass {
 public:
  explicit RegisteredClass(const WNDCLASSA& windowClass)
      : name_(windowClass.lpszClassName),
        instance_(windowClass.hInstance),
        registered_(RegisterClassA(&windowClass) != 0) {}
  RegisteredClass(const RegisteredClass&) = delete;
  RegisteredClass& operator=(const RegisteredClass&) = delete;
  ~RegisteredClass() {
    if (registered_) UnregisterClassA(name_, instance_);
  }
  bool Registered() const { return registered_; }

 private:
  const char* name_;
  HINSTANCE instance_;
  bool registered_;
};

WNDCLASSA SaverClass(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = SaverWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kSaverIconId));
  windowClass.hCursor = nullptr;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kRendererClassName;
  return windowClass;
}

// No cursor and a black background that the default procedure paints: a cover draws
// nothing of its own.
WNDCLASSA CoverClass(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = CoverWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = nullptr;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kCoverClassName;
  return windowClass;
}

// One black window over each part of the other monitors that the swarm window leaves
// uncovered. Topmost like the swarm window, and never activated, so that the swarm window
// keeps the keyboard; owned by it, so that they go when it goes. A cover that cannot be
// created leaves its monitor showing the desktop, and the swarm runs on.
void CreateCoverWindows(SaverProgram& program, HWND swarm, int width, int height) {
  const MonitorLayout layout{{0, 0, width, height}, program.monitorAreas()};
  for (const ScreenRect& cover : CoverRects(layout)) {
    CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCoverClassName, "",
                    WS_POPUP | WS_VISIBLE, static_cast<int>(cover.left), static_cast<int>(cover.top),
                    static_cast<int>(cover.right - cover.left), static_cast<int>(cover.bottom - cover.top),
                    swarm, nullptr, program.SaverInstance, &program);
  }
}

// Another saver window that never got its working title: bring it forward instead.
bool ForwardToOtherSaverWindow() {
  HWND other = FindWindowA(kRendererClassName, kRendererCreationTitle);
  if (!other || !IsWindow(other)) return false;
  SetForegroundWindow(other);
  return true;
}

// Messages first; when none waits, the next frame once it is due (see frame_pacer.h).
int RunMessageLoop(SaverProgram& program) {
  FinerSystemTimer finerTimer;
  const std::unique_ptr<PacerPlatform> platform = program.pacerPlatform();
  FramePacer pacer(*platform, program.frameRate());
  MSG message{};
  for (;;) {
    while (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!pacer.WaitUntilFrameDue()) continue;
      RenderIfActive(program);
      pacer.FrameDrawn();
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
  Win32SaverInputPort(SaverProgram& program, HWND hwnd) : program_(program), hwnd_(hwnd) {}
  ScreenPoint CursorPosition() override {
    POINT at{};
    GetCursorPos(&at);
    return {at.x, at.y};
  }
  bool VerifyPassword() override { return VerifySaverPassword(program_, hwnd_) != FALSE; }

 private:
  SaverProgram& program_;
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

void CaptureCursorPosition(SaverState& saver) {
  POINT at{};
  GetCursorPos(&at);
  saver.LastCursorPos = {at.x, at.y};
}

// What the close rules decided for a message of `hwnd`; `swarm` gets the close requests.
LRESULT CarryOut(const SaverAction& action, HWND hwnd, HWND swarm, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  if (action.hideCursor) SetCursor(nullptr);
  if (action.postClose) PostMessageA(swarm, WM_CLOSE, 0, 0);
  switch (action.reply) {
    case SaverReply::ReturnZero: return 0;
    case SaverReply::ReturnTrue: return TRUE;
    case SaverReply::Default: break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int RunSaverWindow(SaverProgram& program) {
  program.state = SaverState{};
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (ForwardToOtherSaverWindow()) return AnotherSaverRunning;

  RegisteredClass saverClass(SaverClass(program.SaverInstance));
  if (!saverClass.Registered()) return SaverClassNotRegistered;
  RegisteredClass coverClass(CoverClass(program.SaverInstance));

  program.SaverWindow = CreateWindowExA(WS_EX_TOPMOST, kRendererClassName, kRendererCreationTitle,
                                        WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                        width, height, nullptr, nullptr, program.SaverInstance, &program);
  if (!program.SaverWindow) return SaverWindowNotCreated;
  if (coverClass.Registered()) CreateCoverWindows(program, program.SaverWindow, width, height);

  SetForegroundWindow(program.SaverWindow);
  const int exitCode = RunMessageLoop(program);
  program.SaverWindow = nullptr;
  return exitCode;
}

LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  SaverProgram* program = ProgramOf(hwnd, message, lParam);
  if (!program) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      CaptureCursorPosition(program->state);
      SetCursor(nullptr);
      break;
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_SYSCOMMAND:
      if (SwallowsSystemCommand(TranslateSystemCommand(wParam))) return 0;
      break;
  }
  return SceneWindowProc(*program, hwnd, message, wParam, lParam);
}

LRESULT SceneWindowProc(SaverProgram& program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      LoadDefaultSettings(program.scene.State().Settings);
      // The saver run of Quorvel.scr knows the renderer by this title alone.
      SetWindowTextA(hwnd, kRendererWindowTitle);
      SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
      program.scene.InitScene(hwnd);
      program.state.SceneRunning = true;
      break;
    case WM_DESTROY:
      program.state.SceneRunning = false;
      program.scene.ShutdownScene();
      break;
  }
  return SaverInputProc(program, hwnd, message, wParam, lParam);
}

LRESULT SaverInputProc(SaverProgram& program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32SaverInputPort port(program, hwnd);
  const SaverAction action = ApplyCloseRules(TranslateForCloseRules(message, wParam), program.state, port);
  return CarryOut(action, hwnd, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CoverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  SaverProgram* program = ProgramOf(hwnd, message, lParam);
  if (!program) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_SYSCOMMAND && SwallowsSystemCommand(TranslateSystemCommand(wParam))) return 0;
  Win32SaverInputPort port(*program, hwnd);
  const SaverAction action = ApplyCoverRules(TranslateForCloseRules(message, wParam), program->state, port);
  return CarryOut(action, hwnd, GetWindow(hwnd, GW_OWNER), message, wParam, lParam);
}

void RenderIfActive(SaverProgram& program) {
  if (FrameAllowed(program.state)) program.scene.RenderFrame();
}

BOOL VerifySaverPassword(SaverProgram& program, HWND hwnd) {
  const std::unique_ptr<PasswordSystem> system = program.passwordSystem(hwnd);
  return CheckSaverPassword(*system, program.state.PasswordDialogActive) ? TRUE : FALSE;
}

}  // namespace quorvel
