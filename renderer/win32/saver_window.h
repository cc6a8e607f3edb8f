// The renderer's full-screen window and message loop (Windows side).
//
// Flow of control:
//   WinMain → RunSaverWindow: single-window check, class registration, window creation,
//   then the loop: while no message waits, RenderIfActive() once the next frame is due
//   (renderer/frame_pacer.h: the display's refresh rate; the wait ends when a message
//   comes); otherwise GetMessageA / TranslateMessage / DispatchMessageA until the quit
//   message.
//   Every message goes down a chain of three procedures, each passing on what it does
//   not swallow:  SaverWindowProc (cursor at creation, quit on destruction, swallowed
//   system commands) → SceneWindowProc (scene set-up and teardown) → SaverInputProc
//   (the close rules of renderer/close_rules.h) → DefWindowProcA.
//   A close request that passes reaches DefWindowProcA, which destroys the window;
//   WM_DESTROY tears the scene down and posts the quit message, and the loop ends.
//
//   Right after the swarm window, RunSaverWindow puts a black cover window over every
//   other monitor (renderer/monitor_covers.h). The covers are owned by the swarm window,
//   so the system destroys them with it; they take no activation, show no cursor, and
//   their input goes through CoverWindowProc to the same close rules and state, their
//   close requests to the swarm window.
//
// What the renderer keeps while it runs is one SaverProgram, made by WinMain (or a test)
// and handed to RunSaverWindow; every window gets it with its creation data and finds it
// in its user data from then on.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/program_names.h"
#include "renderer/close_rules.h"
#include "renderer/monitor_covers.h"
#include "renderer/password_check.h"
#include "renderer/win32/frame_pacing.h"
#include "renderer/win32/monitors.h"
#include "renderer/win32/wgl_scene.h"

namespace quorvel {

// Exit codes of the renderer process.
enum SaverExitCode : int {
  SaverClosed = 0,          // the window was closed by the user
  AnotherSaverRunning = 0,  // a saver window titled "Screensaver" was brought forward
  SaverClassNotRegistered = 1,
  SaverWindowNotCreated = 2,
  SaverMessageQueueFailed = 3,  // GetMessageA failed; the window cannot be served
};

constexpr WORD kSaverIconId = 7002;

// The system behind VerifySaverPassword; tests put a Windows 9x stand-in here.
using PasswordSystemFactory = std::function<std::unique_ptr<PasswordSystem>(HWND owner)>;
std::unique_ptr<PasswordSystem> MakeWin32PasswordSystem(HWND owner);

// Where the monitors come from; tests put layouts of their own here.
using MonitorAreasSource = std::function<std::vector<ScreenRect>()>;

// The frames per second the loop is paced to; tests and benchmarks ask for rates of their
// own.
using FrameRateSource = std::function<int32_t()>;
// The clock and wait the loop is paced by; benchmarks put clocks of their own here.
using PacerPlatformFactory = std::function<std::unique_ptr<PacerPlatform>()>;

// The renderer's state, one instance for the program's life.
struct SaverProgram {
  HINSTANCE SaverInstance = nullptr;
  HWND SaverWindow = nullptr;  // the swarm window while it exists
  SaverState state;            // SceneRunning, InputSeen, MouseMoveSeen, PasswordDialogActive...
  WglScene scene;
  PasswordSystemFactory passwordSystem = MakeWin32PasswordSystem;
  MonitorAreasSource monitorAreas = SystemMonitorAreas;
  FrameRateSource frameRate = DisplayFrameRate;
  PacerPlatformFactory pacerPlatform = MakeMessageWaitPacerPlatform;
};

int RunSaverWindow(SaverProgram& program);

LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SceneWindowProc(SaverProgram& program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SaverInputProc(SaverProgram& program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The registered procedure of the cover windows.
LRESULT CALLBACK CoverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Draws one frame unless the scene is not running or the password dialog is open.
void RenderIfActive(SaverProgram& program);

// TRUE when the window may close (Windows 9x screen-saver password, see password_check.h).
BOOL VerifySaverPassword(SaverProgram& program, HWND hwnd);

}  // namespace quorvel
