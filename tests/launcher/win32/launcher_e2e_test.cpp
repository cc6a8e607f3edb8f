// Quorvel.scr end to end: the real program started by command line in a fresh install
// folder, watched from outside through Win32 (its windows, their texts as Shift-JIS
// bytes, a screenshot, its exit code).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "support/win32/input.h"
#include "support/win32/install_folder.h"
#include "support/win32/process.h"
#include "support/win32/test_window.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

// "Quorvel.dll が Quorvel.scr と同じﾌｫﾙﾀﾞに見つかりません！" in code page 932.
const std::string kMissingRendererText =
    "Quorvel.dll \x82\xaa Quorvel.scr \x82\xc6\x93\xaf\x82\xb6\xcc\xab\xd9\xc0\xde\x82\xc9"
    "\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x49";
constexpr char kCaption[] = "Quorvel (ScreenSaver)";
constexpr int kMessageBoxText = 0xFFFF;  // the static control that holds the text

// An install folder with any file named Quorvel.dll: the renderer check only asks
// whether the file opens.
void PutRendererFile(const InstallFolder& folder) {
  std::ofstream(folder.Path() + "Quorvel.dll") << "stands in for the renderer";
}

long RunToEnd(ChildProcess& process, std::chrono::milliseconds timeout = 10s) {
  long code = -1;
  PumpUntil([&] { return (code = process.WaitForExit(0ms)) != -1; }, timeout);
  return code;
}

TEST(LauncherE2E, WithoutTheRendererEveryStartButThePreviewShowsTheMessageThenEnds) {
  InstallFolder folder(InstallFolder::WithoutRenderer);
  for (const char* commandLine : {"/s", "", "/c", "/c:1234", "/a", "S"}) {
    SCOPED_TRACE(std::string("command line \"") + commandLine + "\"");
    ChildProcess scr;
    ASSERT_TRUE(scr.Start(folder.Scr(), commandLine, folder.Path()));
    HWND box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = DialogOf(scr.Id())) != nullptr; }, 10s)) << "no message box";

    EXPECT_EQ(Hex(TextOf(box)), Hex(kCaption));
    EXPECT_EQ(Hex(TextOf(GetDlgItem(box, kMessageBoxText))), Hex(kMissingRendererText));
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "an OK button alone";
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
      EXPECT_EQ(SendMessageA(child, STM_GETICON, 0, 0), 0) << "no icon";
    }

    EXPECT_TRUE(scr.Running()) << "the program waits for the user";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(RunToEnd(scr), 0);
  }
}

TEST(LauncherE2E, BesideABusyInstanceEveryStartEndsAtOnce) {
  InstallFolder folder(InstallFolder::WithoutRenderer);
  TestWindow host("host", 0, 0, 152, 112, true);
  for (const char* busyTitle : {"Kesmo_Main", "<Quorvel>"}) {
    TestWindow busy(busyTitle, 0, 0, 10, 10, false);  // hidden windows count too
    const std::string preview = "/p " + host.HandleText();
    for (const std::string& commandLine :
         {std::string("/s"), std::string(""), std::string("/c"), preview, std::string("/a")}) {
      SCOPED_TRACE(std::string(busyTitle) + " exists, command line \"" + commandLine + "\"");
      ChildProcess scr;
      ASSERT_TRUE(scr.Start(folder.Scr(), commandLine, folder.Path()));
      bool sawWindow = false;
      long code = -1;
      PumpUntil(
          [&] {
            sawWindow = sawWindow || DialogOf(scr.Id()) ||
                        FindWindowExA(host.Get(), nullptr, nullptr, "Preview Window");
            return (code = scr.WaitForExit(0ms)) != -1;
          },
          10s);
      EXPECT_EQ(code, 0);
      EXPECT_FALSE(sawWindow) << "no message box and no preview";
    }
  }
}

TEST(LauncherE2E, WithTheRendererPresentNoStartShowsTheMessage) {
  InstallFolder folder(InstallFolder::WithoutRenderer);
  PutRendererFile(folder);
  const struct {
    const char* commandLine;
    bool endsAtOnce;  // the others go on to the run or the dialog
  } cases[] = {{"S", true}, {"/a", true}, {"/", true}, {"/s", false}, {"", false}, {"/c", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("command line \"") + c.commandLine + "\"");
    ChildProcess scr;
    ASSERT_TRUE(scr.Start(folder.Scr(), c.commandLine, folder.Path()));
    bool sawBox = false;
    long code = -1;
    PumpUntil(
        [&] {
          sawBox = sawBox || DialogOf(scr.Id());
          return (code = scr.WaitForExit(0ms)) != -1;
        },
        c.endsAtOnce ? 10s : 2s);
    EXPECT_FALSE(sawBox);
    if (c.endsAtOnce) {
      EXPECT_EQ(code, 0);
    }
    scr.Kill();
  }
}

TEST(LauncherE2E, APreviewWithoutAHostWindowEndsAtOnce) {
  InstallFolder folder(InstallFolder::WithoutRenderer);
  for (const char* commandLine : {"/p", "/p ", "/p 0", "/p 999999", "/p abc", "/p 99999999999"}) {
    SCOPED_TRACE(std::string("command line \"") + commandLine + "\"");
    ChildProcess scr;
    ASSERT_TRUE(scr.Start(folder.Scr(), commandLine, folder.Path()));
    EXPECT_EQ(RunToEnd(scr), 0);
  }
}

struct PreviewCase {
  const char* name;
  int width, height;
};

// The preview's pixels are checked in the preview form's own test: Wine draws a child
// window whose parent belongs to another process into no visible surface, so a screenshot
// here shows only the host. What crosses the process boundary is checked here.
TEST(LauncherE2E, ThePreviewBecomesAChildThatFillsItsHostAndEndsWithIt) {
  // No renderer beside it: the preview does not look for one.
  InstallFolder folder(InstallFolder::WithoutRenderer);
  const PreviewCase cases[] = {
      {"a host of the picture's size", 152, 112},
      {"a larger host", 300, 200},
      {"a smaller host", 100, 60},
      {"a host wider than 32767 twips", 2300, 120},
      {"a host higher than 32767 twips", 120, 2300},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow host("Display Properties preview", 200, 150, c.width, c.height, true);
    ChildProcess scr;
    ASSERT_TRUE(scr.Start(folder.Scr(), "/p " + host.HandleText(), folder.Path()));
    HWND preview = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
          preview = FindWindowExA(host.Get(), nullptr, nullptr, "Preview Window");
          return preview && IsWindowVisible(preview);
        },
        10s))
        << "the preview never showed as a child of the host";
    EXPECT_EQ(GetParent(preview), host.Get());
    const LONG style = GetWindowLongA(preview, GWL_STYLE);
    EXPECT_NE(style & WS_CHILD, 0);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);
    RECT client{};
    GetClientRect(preview, &client);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);

    PumpUntil([] { return false; }, 300ms);
    EXPECT_TRUE(scr.Running()) << "the preview lives while its host does";
    host.Destroy();
    EXPECT_EQ(RunToEnd(scr), 0) << "the preview outlived its host";
  }
}

// A program file named with a character whose second Shift-JIS byte is a backslash byte
// (ソ is 83 5C, 表 is 95 5C) finds Quorvel.dll beside it: no false message, and the run
// starts the renderer from the program's folder.
TEST(LauncherE2E, AProgramNamedWithABackslashTrailByteFindsItsRenderer) {
  InstallFolder folder;                                                // with the real renderer
  for (const char* name : {"\x83\x5c.scr", "\x95\x5c\x8e\xa6.scr"}) {  // ソ.scr, 表示.scr
    SCOPED_TRACE("program named " + Hex(name));
    const std::string program = folder.Put(folder.Scr(), name);

    // "/a" ends right after the renderer check; a false message would keep it waiting.
    ChildProcess check;
    ASSERT_TRUE(check.Start(program, "/a", folder.Path()));
    bool sawBox = false;
    long code = -1;
    PumpUntil(
        [&] {
          sawBox = sawBox || DialogOf(check.Id());
          return (code = check.WaitForExit(0ms)) != -1;
        },
        10s);
    EXPECT_FALSE(sawBox) << "the renderer was looked for in the wrong folder";
    EXPECT_EQ(code, 0);
    check.Kill();

    ChildProcess run;
    ASSERT_TRUE(run.Start(program, "/s", folder.Path()));
    ASSERT_TRUE(WaitForTitled("QuorvelVC", 20s)) << "the run did not start the renderer";
    ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == FindTitled("QuorvelVC"); }, 20s));
    PressKey(VK_SPACE);
    ReleaseKey(VK_SPACE);
    EXPECT_TRUE(WaitUntilNoTitled("QuorvelVC", 10s));
    EXPECT_EQ(run.WaitForExit(10s), 0);
  }
}

}  // namespace
}  // namespace quorvel::test
