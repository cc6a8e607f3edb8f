// The renderer window inside this test program: what happens when the class cannot be
// registered or the window cannot be created, the Windows 9x password check with a
// stand-in for the 9x system behind the real window procedures and message loop, and the
// covers over the other monitors of layouts of our own.
#include "renderer/win32/saver_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>  // std::this_thread::sleep_for; threads themselves are TestThreads
#include <vector>

#include "support/win32/thread.h"
#include "support/win32/waiting.h"

namespace quorvel {

void PrintTo(const ScreenRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

using namespace std::chrono_literals;
using test::WaitUntil;

class SaverWindowTest : public testing::Test {
 protected:
  void SetUp() override { program.SaverInstance = GetModuleHandleA(nullptr); }
  SaverProgram program;
};

TEST_F(SaverWindowTest, EndsWithoutAWindowWhenTheClassCannotBeRegistered) {
  // The class name is taken in this program already, so registration fails.
  WNDCLASSA taken{};
  taken.lpfnWndProc = DefWindowProcA;
  taken.hInstance = program.SaverInstance;
  taken.lpszClassName = kRendererClassName;
  ASSERT_NE(RegisterClassA(&taken), 0);

  EXPECT_EQ(RunSaverWindow(program), SaverClassNotRegistered);
  EXPECT_EQ(FindWindowA(kRendererClassName, nullptr), nullptr);
  EXPECT_FALSE(program.state.SceneRunning);
  UnregisterClassA(kRendererClassName, program.SaverInstance);
}

// Refuses the creation of every window of this thread, as a failing CreateWindowExA would.
class WindowCreationRefused {
 public:
  WindowCreationRefused() : hook_(SetWindowsHookExA(WH_CBT, Refuse, nullptr, GetCurrentThreadId())) {}
  ~WindowCreationRefused() { UnhookWindowsHookEx(hook_); }
  bool Active() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK hook_;
};

TEST_F(SaverWindowTest, EndsWithAnErrorCodeWhenTheWindowCannotBeCreated) {
  {
    WindowCreationRefused refused;
    ASSERT_TRUE(refused.Active());
    EXPECT_EQ(RunSaverWindow(program), SaverWindowNotCreated);
  }
  EXPECT_FALSE(program.state.SceneRunning) << "no scene without a window";
  // The class was given back: it can be registered again.
  WNDCLASSA again{};
  again.lpfnWndProc = DefWindowProcA;
  again.hInstance = program.SaverInstance;
  again.lpszClassName = kRendererClassName;
  EXPECT_NE(RegisterClassA(&again), 0);
  UnregisterClassA(kRendererClassName, program.SaverInstance);
}

// Records the system commands that reach the default window procedure of this thread.
std::vector<WPARAM> DefaultSystemCommands;

LRESULT CALLBACK RecordSystemCommand(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SYSCOMMAND) DefaultSystemCommands.push_back(wParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(SaverWindowTest, SwallowsTheSystemCommandsThatWouldStartASaverOrSwitchWindows) {
  struct Case {
    WPARAM command;
    bool reachesDefault;
  };
  const Case cases[] = {
      {SC_SCREENSAVE, false}, {SC_SCREENSAVE | 2, false}, {SC_NEXTWINDOW, false},
      {SC_PREVWINDOW, false}, {SC_RESTORE, true},         {SC_HOTKEY, true},
  };
  DefaultSystemCommands.clear();
  HHOOK hook = SetWindowsHookExA(WH_CBT, RecordSystemCommand, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);

  std::vector<LRESULT> replies;
  test::TestThread user([&] {
    HWND window = nullptr;
    if (!WaitUntil(
            [&] { return (window = FindWindowA(kRendererClassName, kRendererWindowTitle)) != nullptr; }, 15s))
      return;
    for (const Case& c : cases) {
      DWORD_PTR reply = 1;
      SendMessageTimeoutA(window, WM_SYSCOMMAND, c.command, 0, SMTO_NORMAL, 10000, &reply);
      replies.push_back(static_cast<LRESULT>(reply));
    }
    PostMessageA(window, WM_KEYDOWN, 'Q', 0);
    if (!WaitUntil([&] { return !IsWindow(window); }, 10s)) PostMessageA(window, WM_QUIT, 7, 0);
  });
  EXPECT_EQ(RunSaverWindow(program), SaverClosed);
  user.Join();
  UnhookWindowsHookEx(hook);

  std::vector<WPARAM> expected;
  for (const Case& c : cases)
    if (c.reachesDefault) expected.push_back(c.command);
  EXPECT_EQ(DefaultSystemCommands, expected);
  ASSERT_EQ(replies.size(), std::size(cases));
  for (size_t i = 0; i < replies.size(); ++i) {
    if (!cases[i].reachesDefault) {
      EXPECT_EQ(replies[i], 0) << "command " << std::hex << cases[i].command;
    }
  }
}

TEST_F(SaverWindowTest, ThePasswordCheckPassesAtOnceOnThisSystem) {
  // Wine reports the NT family, which has no screen-saver password dialog.
  EXPECT_TRUE(VerifySaverPassword(program, nullptr));
  EXPECT_FALSE(program.state.PasswordDialogActive);
}

// What the Windows 9x system saw, and what the renderer looked like while its dialog was
// open. The dialog refuses the first password, after the user moved the mouse to type it.
struct Windows9xRecord {
  std::vector<std::string> calls;
  std::atomic<int> dialogs{0};
  bool framesStoppedInDialog = true;
  bool inputIgnoredInDialog = true;
  bool saverRunningInDialog = true;
  bool saverRunning = false;
  POINT cursorAfterFirstDialog{640, 200};
  ScreenPoint referenceAtSecondDialog;
  const SaverState* saver = nullptr;  // the renderer's state, looked at from inside the dialog
};
Windows9xRecord Record;

class Windows9xStandIn : public PasswordSystem {
 public:
  explicit Windows9xStandIn(HWND owner) : owner_(owner) {}
  bool IsWindows9xFamily() override { return true; }
  bool LoadPasswordLibrary() override { return Log("load"); }
  bool FindVerifyFunction() override { return Log("find"); }
  void FreePasswordLibrary() override { Log("free"); }
  void SetScreenSaverRunning(bool running) override {
    Log(running ? "saver on" : "saver off");
    Record.saverRunning = running;
  }
  bool RunVerifyDialog() override {
    Log("dialog");
    ++Record.dialogs;
    Record.framesStoppedInDialog &= !FrameAllowed(*Record.saver);
    Record.saverRunningInDialog &= Record.saverRunning;
    // Input that reaches the window while the dialog is open asks for nothing.
    SendMessageA(owner_, WM_KEYDOWN, 'Q', 0);
    MSG pending{};
    Record.inputIgnoredInDialog &= !PeekMessageA(&pending, owner_, WM_CLOSE, WM_CLOSE, PM_NOREMOVE);
    if (Record.dialogs == 1) {
      SetCursorPos(Record.cursorAfterFirstDialog.x, Record.cursorAfterFirstDialog.y);
      return false;
    }
    Record.referenceAtSecondDialog = Record.saver->LastCursorPos;
    return true;
  }

 private:
  bool Log(const char* call) {
    Record.calls.push_back(call);
    return true;
  }
  HWND owner_;
};

TEST_F(SaverWindowTest, OnWindows9xAWrongPasswordKeepsTheWindowUntilTheRightOne) {
  Record.calls.clear();
  Record.dialogs = 0;
  Record.saver = &program.state;
  program.passwordSystem = [](HWND owner) -> std::unique_ptr<PasswordSystem> {
    return std::make_unique<Windows9xStandIn>(owner);
  };
  SetCursorPos(300, 300);

  // The user, from another thread: a key, a look at the window, another key.
  std::atomic<bool> stayedAfterWrongPassword{false};
  test::TestThread user([&] {
    HWND window = nullptr;
    if (!WaitUntil(
            [&] { return (window = FindWindowA(kRendererClassName, kRendererWindowTitle)) != nullptr; }, 15s))
      return;
    std::this_thread::sleep_for(300ms);
    PostMessageA(window, WM_KEYDOWN, 'Q', 0);
    WaitUntil([] { return Record.dialogs >= 1; }, 10s);
    std::this_thread::sleep_for(500ms);
    stayedAfterWrongPassword =
        IsWindow(window) && FindWindowA(kRendererClassName, kRendererWindowTitle) == window;
    PostMessageA(window, WM_KEYDOWN, 'Q', 0);
    // Should the window not close, end the loop so that the test reports instead of hanging.
    if (!WaitUntil([&] { return !IsWindow(window); }, 10s)) PostMessageA(window, WM_QUIT, 7, 0);
  });

  const int exitCode = RunSaverWindow(program);
  user.Join();

  EXPECT_EQ(exitCode, SaverClosed);
  EXPECT_TRUE(stayedAfterWrongPassword);
  EXPECT_EQ(Record.dialogs, 2);
  EXPECT_TRUE(Record.framesStoppedInDialog);
  EXPECT_TRUE(Record.inputIgnoredInDialog);
  EXPECT_TRUE(Record.saverRunningInDialog);
  EXPECT_FALSE(Record.saverRunning) << "the system was told the saver stopped";
  EXPECT_EQ(Record.referenceAtSecondDialog,
            (ScreenPoint{Record.cursorAfterFirstDialog.x, Record.cursorAfterFirstDialog.y}))
      << "the cursor where the dialog left it is the new reference";
  const std::vector<std::string> oneCheck = {"load", "find", "saver on", "dialog", "saver off", "free"};
  std::vector<std::string> twoChecks = oneCheck;
  twoChecks.insert(twoChecks.end(), oneCheck.begin(), oneCheck.end());
  EXPECT_EQ(Record.calls, twoChecks);
  EXPECT_EQ(FindWindowA(nullptr, kRendererWindowTitle), nullptr);
}

// A layout of our own: the test display's one screen as the primary monitor, a smaller
// monitor right of it, one left of and above it, and one that mirrors the primary. The
// other monitors lie outside the real screen, where windows can be made but not shown.
std::vector<ScreenRect> ThreeMonitorsAndAMirror() {
  const long width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  return {{-800, -300, 0, 300}, {0, 0, width, height}, {width, 0, width + 800, 600}, {0, 0, width, height}};
}

BOOL CALLBACK CollectCover(HWND hwnd, LPARAM data) {
  char className[64] = {};
  GetClassNameA(hwnd, className, sizeof className);
  if (std::string(className) == kCoverClassName) reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> CoversOf(HWND swarm) {
  std::vector<HWND> covers;
  EnumThreadWindows(GetWindowThreadProcessId(swarm, nullptr), CollectCover,
                    reinterpret_cast<LPARAM>(&covers));
  return covers;
}

// Runs the saver on this thread while `user` acts on it from another, once the swarm
// window and `coverCount` shown covers exist. Returns RunSaverWindow's code and whether the
// swarm window closed by itself; when it does not, the loop is ended and what is left is
// destroyed, so that the next run starts clean.
struct SaverRun {
  int exitCode = -1;
  bool closed = false;
};
SaverRun RunSaverWith(SaverProgram& program, size_t coverCount,
                      const std::function<void(HWND swarm, const std::vector<HWND>& covers)>& user) {
  SaverRun run;
  HWND swarm = nullptr;
  // Wine may pass the pointer's crossing out of the last run's window on as a second
  // mouse move of the new one, which would count as input: let it arrive first.
  test::PumpMessagesFor(500ms);
  test::TestThread userThread([&] {
    if (!WaitUntil([&] { return (swarm = FindWindowA(kRendererClassName, kRendererWindowTitle)) != nullptr; },
                   15s))
      return;
    std::vector<HWND> covers;
    // A cover is listed as soon as CreateWindowEx has made it, but shown only at the end
    // of that call: wait for the covers to be whole.
    const auto coversMade = [&] {
      covers = CoversOf(swarm);
      return covers.size() >= coverCount && std::all_of(covers.begin(), covers.end(), [](HWND cover) {
               return IsWindowVisible(cover) != FALSE;
             });
    };
    if (WaitUntil(coversMade, 5s)) {
      user(swarm, covers);
      run.closed = WaitUntil([&] { return !IsWindow(swarm); }, 10s);
    }
    if (!run.closed) PostMessageA(swarm, WM_QUIT, 7, 0);
  });
  run.exitCode = RunSaverWindow(program);
  userThread.Join();
  if (swarm && IsWindow(swarm)) {
    DestroyWindow(swarm);
    MSG left{};
    while (PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  return run;
}

TEST_F(SaverWindowTest, CoversEveryOtherMonitorWithABlackWindowThatGoesWithTheSwarm) {
  program.monitorAreas = ThreeMonitorsAndAMirror;
  struct CoverLook {
    ScreenRect rect;
    LONG style = 0, exStyle = 0;
    HWND owner = nullptr;
    std::string title;
    ULONG_PTR classCursor = 1, classBrush = 0;
  };
  HWND swarmSeen = nullptr;
  std::vector<HWND> coversSeen;
  std::vector<CoverLook> looks;
  const SaverRun run = RunSaverWith(program, 2, [&](HWND swarm, const std::vector<HWND>& covers) {
    swarmSeen = swarm;
    coversSeen = covers;
    for (HWND cover : covers) {
      CoverLook look;
      RECT r{};
      GetWindowRect(cover, &r);
      look.rect = {r.left, r.top, r.right, r.bottom};
      look.style = GetWindowLongA(cover, GWL_STYLE);
      look.exStyle = GetWindowLongA(cover, GWL_EXSTYLE);
      look.owner = GetWindow(cover, GW_OWNER);
      char title[64] = {};
      GetWindowTextA(cover, title, sizeof title);
      look.title = title;
      look.classCursor = GetClassLongPtrA(cover, GCLP_HCURSOR);
      look.classBrush = GetClassLongPtrA(cover, GCLP_HBRBACKGROUND);
      looks.push_back(look);
    }
    PostMessageA(swarm, WM_KEYDOWN, 'Q', 0);
  });
  EXPECT_EQ(run.exitCode, SaverClosed);
  EXPECT_TRUE(run.closed);

  // Left to right; the system lists windows in z-order.
  std::sort(looks.begin(), looks.end(),
            [](const CoverLook& a, const CoverLook& b) { return a.rect.left < b.rect.left; });
  const long width = GetSystemMetrics(SM_CXSCREEN);
  const std::vector<ScreenRect> expected = {{-800, -300, 0, 300}, {width, 0, width + 800, 600}};
  ASSERT_EQ(looks.size(), expected.size()) << "one cover for each monitor beside the primary";
  for (size_t i = 0; i < looks.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "cover " << i);
    EXPECT_EQ(looks[i].rect, expected[i]);
    EXPECT_EQ(looks[i].style & (WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME),
              static_cast<LONG>(WS_POPUP | WS_VISIBLE));
    EXPECT_TRUE(looks[i].exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(looks[i].exStyle & WS_EX_NOACTIVATE) << "the swarm window keeps the keyboard";
    EXPECT_EQ(looks[i].owner, swarmSeen);
    EXPECT_EQ(looks[i].title, "") << "only the swarm window is titled QuorvelVC";
    EXPECT_EQ(looks[i].classCursor, 0u) << "no cursor over a cover";
    EXPECT_EQ(looks[i].classBrush, reinterpret_cast<ULONG_PTR>(GetStockObject(BLACK_BRUSH)));
  }
  for (HWND cover : coversSeen) EXPECT_FALSE(IsWindow(cover)) << "a cover outlived the swarm window";
  WNDCLASSA coverClass{};
  EXPECT_FALSE(GetClassInfoA(program.SaverInstance, kCoverClassName, &coverClass))
      << "the cover class stayed";
}

TEST_F(SaverWindowTest, WithOneMonitorThereIsNoCover) {
  program.monitorAreas = [] {
    return std::vector<ScreenRect>{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}};
  };
  size_t coverCount = 99;
  const SaverRun run = RunSaverWith(program, 0, [&](HWND swarm, const std::vector<HWND>&) {
    std::this_thread::sleep_for(300ms);  // time enough for covers to be made
    coverCount = CoversOf(swarm).size();
    PostMessageA(swarm, WM_KEYDOWN, 'Q', 0);
  });
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(coverCount, 0u);
}

TEST_F(SaverWindowTest, InputOnACoverClosesTheSaver) {
  struct Case {
    const char* name;
    UINT message;
  };
  const Case cases[] = {{"key down", WM_KEYDOWN},
                        {"system key down", WM_SYSKEYDOWN},
                        {"left button", WM_LBUTTONDOWN},
                        {"right button", WM_RBUTTONDOWN},
                        {"middle button", WM_MBUTTONDOWN}};
  program.monitorAreas = ThreeMonitorsAndAMirror;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SaverRun run = RunSaverWith(program, 2, [&](HWND, const std::vector<HWND>& covers) {
      PostMessageA(covers.back(), c.message, 0, 0);
    });
    EXPECT_EQ(run.exitCode, SaverClosed);
    EXPECT_TRUE(run.closed) << "the swarm window stayed";
  }
}

// A close request sent to a cover is the saver's, judged by the swarm window's rules: it
// is refused before any input, and the cover never goes alone. Activating a cover moves
// activation between the renderer's own windows, which is no switch to another program.
TEST_F(SaverWindowTest, ACoverNeitherClosesAloneNorEndsTheSaverWhenItIsActivated) {
  program.monitorAreas = ThreeMonitorsAndAMirror;
  bool coverStayed = false, swarmStayedAfterClose = false, coverBecameActive = false,
       swarmStayedAfterActivation = false;
  LRESULT closeReply = 1;
  std::vector<HWND> coversSeen;
  const SaverRun run = RunSaverWith(program, 2, [&](HWND swarm, const std::vector<HWND>& covers) {
    coversSeen = covers;
    std::this_thread::sleep_for(300ms);
    closeReply = SendMessageA(covers.front(), WM_CLOSE, 0, 0);
    std::this_thread::sleep_for(500ms);
    coverStayed = IsWindow(covers.front()) != FALSE;
    swarmStayedAfterClose = IsWindow(swarm) != FALSE;

    SetForegroundWindow(covers.front());
    coverBecameActive = WaitUntil([&] { return GetForegroundWindow() == covers.front(); }, 5s);
    std::this_thread::sleep_for(500ms);
    SetForegroundWindow(swarm);
    std::this_thread::sleep_for(500ms);
    // Had either change been taken for a switch to another program, the saver would have
    // closed.
    swarmStayedAfterActivation = IsWindow(swarm) != FALSE;
    PostMessageA(swarm, WM_KEYDOWN, 'Q', 0);
  });
  EXPECT_EQ(run.exitCode, SaverClosed);
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(closeReply, 0);
  EXPECT_TRUE(coverStayed);
  EXPECT_TRUE(swarmStayedAfterClose) << "a close request before any input was let through";
  EXPECT_TRUE(coverBecameActive) << "the cover could not be activated: the check below proves nothing";
  EXPECT_TRUE(swarmStayedAfterActivation) << "activating a cover closed the saver";
  for (HWND cover : coversSeen) EXPECT_FALSE(IsWindow(cover));
}

}  // namespace
}  // namespace quorvel
