// The renderer's full-screen window and message loop (Windows side).
//
// Flow of control:
//   WinMain → RunSaverWindow: single-window check, class registration, window creation,
//   then the loop: while no message waits, RenderIfActive() and Sleep(0); otherwise
//   GetMessageA / TranslateMessage / DispatchMessageA until the quit message.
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
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "common/program_names.h"
#include "renderer/close_rules.h"
#include "renderer/monitor_covers.h"
#include "renderer/password_check.h"

namespace quorvel {

// Exit codes of the renderer process.
enum SaverExitCode : int {
  SaverClosed = 0,             // the window was closed by the user
  AnotherSaverRunning = 0,     // a saver window titled "Screensaver" was brought forward
  SaverClassNotRegistered = 1,
  SaverWindowNotCreated = 2,
  SaverMessageQueueFailed = 3,  // GetMessageA failed; the window cannot be served
};

extern HINSTANCE SaverInstance;
extern HWND SaverWindow;
extern SaverState Saver;  // SceneRunning, InputSeen, MouseMoveSeen, PasswordDialogActive...

constexpr WORD kSaverIconId = 7002;

int RunSaverWindow();

LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SceneWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SaverInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The registered procedure of the cover windows.
LRESULT CALLBACK CoverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Draws one frame unless the scene is not running or the password dialog is open.
void RenderIfActive();

// TRUE when the window may close (Windows 9x screen-saver password, see password_check.h).
BOOL VerifySaverPassword(HWND hwnd);

// The system behind VerifySaverPassword; tests put a Windows 9x stand-in here.
using PasswordSystemFactory = std::unique_ptr<PasswordSystem> (*)(HWND owner);
void SetPasswordSystemFactory(PasswordSystemFactory factory);

// Where the monitors come from (SystemMonitorAreas); tests put layouts of their own here.
using MonitorAreasSource = std::vector<ScreenRect> (*)();
void SetMonitorAreasSource(MonitorAreasSource source);

}  // namespace quorvel
