// The real Quorvel.dll on the virtual display, driven by real input (SendInput) and
// watched from outside: its window through Win32, its end through the exit code.
//
// The renderer reads its message queue only between frames, and the software renderer
// takes tens of milliseconds per frame, so every input step waits until the renderer has
// certainly handled it before the next one (see WaitUntilHandled); otherwise two mouse
// moves would merge into one bigger jump.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/image.h"
#include "support/win32/input.h"
#include "support/win32/pictures.h"
#include "support/win32/process.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr char kTitle[] = "QuorvelVC";
constexpr char kClass[] = "WindowsScreenSaverClass";
constexpr auto kAppearWait = 15s;
constexpr auto kCloseWait = 10s;
// Long enough for the renderer to finish the frame it is drawing and handle the input.
constexpr auto kSettle = 400ms;

std::string RendererPath() { return ProductFolder() + "Quorvel.dll"; }

void Settle() { std::this_thread::sleep_for(kSettle); }

// A running renderer, ready for input: its window is up, in front, and has drawn.
class RendererTest : public testing::Test {
 protected:
  HWND StartRenderer(ChildProcess& process, const std::string& arguments = "") {
    // Every renderer starts with the cursor at the same place, inside the screen.
    SetCursorPos(300, 300);
    EXPECT_TRUE(process.Start(RendererPath(), arguments)) << RendererPath();
    HWND window = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (window = WindowOf(process)) != nullptr; }, kAppearWait))
        << "no window titled QuorvelVC";
    if (!window) return nullptr;
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kAppearWait))
        << "the renderer window never came to the front";
    Settle();
    Settle();
    return window;
  }

  HWND Start(const std::string& arguments = "") { return StartRenderer(renderer_, arguments); }

  // The window closes and the process ends with code 0.
  void ExpectClosed(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(WaitUntil([&] { return WindowOf(renderer_) == nullptr; }, kCloseWait))
        << "the window did not close";
    EXPECT_EQ(renderer_.WaitForExit(kCloseWait), 0) << "exit code";
    if (alone_) {
      EXPECT_EQ(FindTitled(kTitle), nullptr) << "a window titled QuorvelVC is left";
    }
  }

  void ExpectStillOpen(const char* what) {
    SCOPED_TRACE(what);
    WaitUntilHandled(WindowOf(renderer_));
    Settle();
    EXPECT_TRUE(renderer_.Running()) << "the renderer ended";
    EXPECT_NE(WindowOf(renderer_), nullptr) << "the window closed";
  }

  // A real move of the mouse to (x, y); the cursor must really get there.
  void MoveTo(int x, int y) {
    MoveMouseTo(x, y);
    POINT at{};
    ASSERT_TRUE(WaitUntil([&] { return GetCursorPos(&at) && at.x == x && at.y == y; }, 2s))
        << "the cursor went to (" << at.x << ", " << at.y << ") instead of (" << x << ", " << y << ")";
    WaitUntilHandledHoldingCursor(WindowOf(renderer_), POINT{x, y});
    Settle();
  }

  ChildProcess renderer_;
  bool alone_ = true;  // no other renderer runs beside renderer_
};

TEST_F(RendererTest, OpensOneTopmostPopupOverTheWholeScreenTitledQuorvelVC) {
  HWND window = Start();
  ASSERT_NE(window, nullptr);

  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  EXPECT_STREQ(className, kClass);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION),
            static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  // Its own device context, kept for the life of the scene.
  EXPECT_EQ(GetClassLongPtrA(window, GCL_STYLE), static_cast<ULONG_PTR>(CS_OWNDC | CS_HREDRAW | CS_VREDRAW));
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));

  EXPECT_EQ(FindWindowA(kClass, "Screensaver"), nullptr) << "the creation title stayed";
  EXPECT_EQ(RendererWindows().size(), 1u);

  CURSORINFO cursor{};
  cursor.cbSize = sizeof cursor;
  ASSERT_TRUE(GetCursorInfo(&cursor));
  EXPECT_EQ(cursor.hCursor, nullptr) << "the cursor is hidden over the window";
}

TEST_F(RendererTest, DrawsLitColouredSpheresOnBlack) {
  ASSERT_NE(Start(), nullptr);
  const Image screen = LookUntilTheSwarmIsAhead(CaptureScreen);
  const SceneCensus census = TakeCensus(screen);
  const int total = GetSystemMetrics(SM_CXSCREEN) * GetSystemMetrics(SM_CYSCREEN);
  EXPECT_TRUE(SaveArtifact(screen, "renderer_window.png"));

  EXPECT_GT(census.black, total / 2) << "the background is black";
  EXPECT_GT(census.coloured, total / 400) << "spheres are drawn";
  EXPECT_GE(census.hueBuckets, 3) << "in several colours";
}

TEST_F(RendererTest, ACloseRequestBeforeAnyInputIsRefused) {
  HWND window = Start();
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_CLOSE, 0, 0);
  ExpectStillOpen("close request before input");

  PressKey(VK_SPACE);
  ReleaseKey(VK_SPACE);
  ExpectClosed("key after the refused request");
}

TEST_F(RendererTest, EveryKeyOrButtonPressClosesIt) {
  struct Case {
    const char* name;
    void (*press)();
  };
  const Case cases[] = {
      {"key down",
       [] {
         PressKey('Q');
         ReleaseKey('Q');
       }},
      {"system key down (Alt)",
       [] {
         PressKey(VK_MENU);
         ReleaseKey(VK_MENU);
       }},
      {"left button down",
       [] {
         MouseButton(MOUSEEVENTF_LEFTDOWN);
         MouseButton(MOUSEEVENTF_LEFTUP);
       }},
      {"right button down",
       [] {
         MouseButton(MOUSEEVENTF_RIGHTDOWN);
         MouseButton(MOUSEEVENTF_RIGHTUP);
       }},
      {"middle button down",
       [] {
         MouseButton(MOUSEEVENTF_MIDDLEDOWN);
         MouseButton(MOUSEEVENTF_MIDDLEUP);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Start(), nullptr);
    c.press();
    ExpectClosed(c.name);
  }
}

TEST_F(RendererTest, AKeyOrButtonReleaseAloneDoesNotCloseIt) {
  ASSERT_NE(Start(), nullptr);
  ReleaseKey('Q');
  ExpectStillOpen("key up");
  MouseButton(MOUSEEVENTF_LEFTUP);
  ExpectStillOpen("left button up");
  MouseButton(MOUSEEVENTF_RIGHTUP);
  ExpectStillOpen("right button up");
  MouseButton(MOUSEEVENTF_MIDDLEUP);
  ExpectStillOpen("middle button up");
}

TEST_F(RendererTest, SwitchingToAnotherProgramClosesIt) {
  ASSERT_NE(Start(), nullptr);
  // This test program becomes the active one.
  HWND other = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 10, 10, 200,
                               100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetForegroundWindow(other);
  ExpectClosed("deactivation");
  DestroyWindow(other);
}

// The system sends the window a mouse-move message when it appears under the cursor; that
// first move is not input, so the user's own moves are judged from the second on.
TEST_F(RendererTest, TheMoveSentWhenTheWindowAppearsDoesNotCloseIt) {
  ASSERT_NE(Start(), nullptr);
  std::this_thread::sleep_for(1s);
  ExpectStillOpen("window shown under the cursor");
  PostMessageA(WindowOf(renderer_), WM_CLOSE, 0, 0);
  ExpectStillOpen("close request after the first move only");
}

TEST_F(RendererTest, OnlyAJumpOfMoreThanFourPixelsBetweenMovesClosesIt) {
  struct Case {
    int dx, dy;
    bool closes;
  };
  const Case cases[] = {{4, 0, false}, {2, -2, false}, {0, 1, false},
                        {5, 0, true},  {-3, 2, true},  {40, 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "move by (" << c.dx << ", " << c.dy << ")");
    ASSERT_NE(Start(), nullptr);  // the cursor stands at (300, 300)
    MoveTo(300 + c.dx, 300 + c.dy);
    if (c.closes) {
      ExpectClosed("jump");
    } else {
      ExpectStillOpen("small move");
      // That move was input: a close request is no longer refused.
      PostMessageA(WindowOf(renderer_), WM_CLOSE, 0, 0);
      ExpectClosed("close request after a small move");
    }
  }
}

TEST_F(RendererTest, ASlowDriftOfOnePixelMovesDoesNotCloseIt) {
  ASSERT_NE(Start(), nullptr);  // the cursor stands at (300, 300)
  for (int i = 1; i <= 12; ++i) {
    // Right, then down: 12 pixels away in all, never more than one at a time.
    MoveTo(300 + std::min(i, 6), 300 + std::max(i - 6, 0));
    ASSERT_NE(WindowOf(renderer_), nullptr) << "closed at move " << i;
  }
  ExpectStillOpen("drift");
  MoveTo(306 + 5, 306);
  ExpectClosed("a jump at the end of the drift");
}

TEST_F(RendererTest, IgnoresItsCommandLine) {
  for (const char* junk : {"/s", "/c:1234 /p 99", "-- \"unterminated", "\x81\x40 \xff\xfe %s%n"}) {
    SCOPED_TRACE(junk);
    ASSERT_NE(Start(junk), nullptr);
    PressKey('Q');
    ReleaseKey('Q');
    ExpectClosed("key");
  }
}

TEST_F(RendererTest, ASecondRendererIsNotStoppedByTheFirstAndTakesOverTheScreen) {
  ASSERT_NE(Start(), nullptr);
  alone_ = false;
  ChildProcess second;
  const HWND secondWindow = StartRenderer(second);
  ASSERT_NE(secondWindow, nullptr) << "the running window is titled QuorvelVC, not Screensaver";
  // The second window in front deactivates the first, which closes like on any switch.
  ExpectClosed("first renderer");
  EXPECT_TRUE(second.Running());
  EXPECT_EQ(RendererWindows(), std::vector<HWND>{secondWindow});
  PressKey('Q');
  ReleaseKey('Q');
  EXPECT_EQ(second.WaitForExit(kCloseWait), 0);
}

// The program file itself: its icon and its application manifest.
class ProgramResources : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExA(RendererPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << RendererPath();
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  std::string Resource(const char* name, const char* type) const {
    HRSRC found = FindResourceA(module_, name, type);
    if (!found) return {};
    const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return data ? std::string(data, SizeofResource(module_, found)) : std::string();
  }
  HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, Icon7002IsOne32By32ImageIn16Colours) {
#pragma pack(push, 2)
  struct GroupEntry {
    BYTE width, height, colourCount, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
  };
#pragma pack(pop)
  const std::string group = Resource(MAKEINTRESOURCEA(7002), RT_GROUP_ICON);
  ASSERT_EQ(group.size(), 6 + sizeof(GroupEntry)) << "one image in the icon group";
  GroupEntry entry{};
  std::memcpy(&entry, group.data() + 6, sizeof entry);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.colourCount, 16);
  EXPECT_EQ(entry.bitCount, 4);
  EXPECT_FALSE(Resource(MAKEINTRESOURCEA(entry.id), RT_ICON).empty());
}

TEST_F(ProgramResources, TheManifestDeclaresTheProgramDpiAware) {
  // Wine does not scale the screen for programs that are not DPI-aware, so the drawing
  // test below cannot tell the two apart; the declaration is checked here.
  const std::string manifest = Resource(MAKEINTRESOURCEA(1), RT_MANIFEST);
  ASSERT_FALSE(manifest.empty()) << "no application manifest";
  EXPECT_NE(manifest.find("<dpiAware"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << manifest;
}

// The display setting "LogPixels" raised for the programs started while it lives; this
// test program keeps the 96 dots per inch it read at its own start, so it measures in
// physical pixels.
class RaisedDpiSetting {
 public:
  explicit RaisedDpiSetting(DWORD dotsPerInch) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
      return;
    DWORD size = sizeof previous_;
    hadValue_ = RegQueryValueExA(key_, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous_),
                                 &size) == ERROR_SUCCESS;
    applied_ = RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dotsPerInch),
                              sizeof dotsPerInch) == ERROR_SUCCESS;
  }
  ~RaisedDpiSetting() {
    if (!key_) return;
    if (hadValue_)
      RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                     sizeof previous_);
    else RegDeleteValueA(key_, "LogPixels");
    RegCloseKey(key_);
  }
  bool Applied() const { return applied_; }

 private:
  HKEY key_ = nullptr;
  DWORD previous_ = 0;
  bool hadValue_ = false;
  bool applied_ = false;
};

// At 150 % the window and the picture must still cover every physical pixel: neither the
// window size nor the drawing area may be taken in scaled units.
TEST_F(RendererTest, DrawsOverThePhysicalScreenAtARaisedDpiSetting) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  {
    RaisedDpiSetting raised(144);  // 150 %: a program that is not DPI-aware sees 2/3 of it
    ASSERT_TRUE(raised.Applied());
    HWND window = Start();
    ASSERT_NE(window, nullptr);
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, width);
    EXPECT_EQ(rect.bottom - rect.top, height);
  }
  // Scaled down, the picture would stay inside the top-left two thirds of the screen.
  const int scaledWidth = width * 2 / 3, scaledHeight = height * 2 / 3;
  int litOutside = 0;
  Image last;
  for (int capture = 0; capture < 6 && litOutside == 0; ++capture) {
    std::this_thread::sleep_for(400ms);
    last = CaptureScreen();
    for (int y = 0; y < last.height; ++y)
      for (int x = 0; x < last.width; ++x) {
        const Rgb p = last.At(x, y);
        if ((x >= scaledWidth + 8 || y >= scaledHeight + 8) && p.r + p.g + p.b > 120) ++litOutside;
      }
  }
  SaveArtifact(last, "renderer_window_144dpi.png");
  EXPECT_GT(litOutside, 0) << "nothing drawn beyond " << scaledWidth << " x " << scaledHeight;
  PressKey('Q');
  ReleaseKey('Q');
  ExpectClosed("key");
}

// A saver window that never got a title of its own, in this test program.
class ForeignSaverWindow {
 public:
  ForeignSaverWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClass;
    RegisterClassA(&windowClass);
    hwnd_ = CreateWindowExA(WS_EX_TOPMOST, kClass, "Screensaver", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~ForeignSaverWindow() {
    DestroyWindow(hwnd_);
    UnregisterClassA(kClass, GetModuleHandleA(nullptr));
  }
  HWND Get() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

TEST_F(RendererTest, ASaverWindowTitledScreensaverIsBroughtForwardInstead) {
  ForeignSaverWindow foreign;
  ASSERT_NE(foreign.Get(), nullptr);
  HWND other = CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SetForegroundWindow(other);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other; }, 5s));

  ASSERT_TRUE(renderer_.Start(RendererPath()));
  EXPECT_TRUE(PumpUntil([&] { return !renderer_.Running(); }, kAppearWait));
  EXPECT_EQ(renderer_.WaitForExit(kCloseWait), 0);
  EXPECT_TRUE(RendererWindows().empty());
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == foreign.Get(); }, 5s))
      << "the saver window was not brought to the front";
  DestroyWindow(other);
}

}  // namespace
}  // namespace quorvel::test
