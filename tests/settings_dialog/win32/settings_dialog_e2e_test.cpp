// "Quorvel.scr /c" end to end under Wine (code page 932): the real program in a fresh
// install folder, driven by real clicks at its controls' pixel places and real typing,
// judged by the bytes it leaves in Quorvel.ini, the windows it opens and the address that
// reaches the browser. (Other code pages, and the music the next run plays, are in
// any_code_page_e2e_test.cpp.)
// This file is compiled into Shift-JIS, so its Japanese literals are the program's bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/win32/capture_watch.h"
#include "support/win32/input.h"
#include "support/win32/install_folder.h"
#include "support/win32/music_fixtures.h"
#include "support/win32/process.h"
#include "support/win32/settings_dialog_driver.h"
#include "support/win32/test_window.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr char kFileDialogTitle[] = "ﾌｧｲﾙを開く";
constexpr int kFileNameBox = 0x47c;
constexpr int kMessageBoxText = 0xFFFF;

// What Quorvel.ini holds after a save of numbers of zero or more. The dialog writes them
// with a place for the sign (" 1", proven by the dialog's own tests), and the program's
// writer keeps that blank, as Windows' profile writer does, on any system.
std::string SavedIni(const std::string& mode, const std::string& track, const std::string& file) {
  return "[Section]\r\nBGM区分= " + mode + "\r\nBGMﾘﾋﾟｰﾄ= " + track + "\r\nBGMﾌｧｲﾙ=" + file + "\r\n";
}

// A window that goes at the first press on it, as the file dialog does when a double-click
// picks a file: the release then reaches whatever lies beneath.
struct VanishingWindow {
  static inline WNDPROC base = nullptr;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
      DestroyWindow(window);
      return 0;
    }
    return CallWindowProcA(base, window, message, wParam, lParam);
  }

  explicit VanishingWindow(HWND over) {
    RECT r{};
    GetWindowRect(over, &r);
    window = std::make_unique<TestWindow>("vanishing", r.left - 20, r.top - 20, r.right - r.left + 40,
                                          r.bottom - r.top + 40);
    base = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window->Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
  }

  std::unique_ptr<TestWindow> window;
};

class SettingsDialogE2E : public ::testing::Test {
 protected:
  void TearDown() override {
    scr_.Kill();
    WaitUntilNoTitled(kDialogTitle, 10s);
  }

  DialogWindows Open(const std::string& commandLine = "/c") {
    MoveMouseTo(5, 5);  // the cursor anchor, away from the dialog
    EXPECT_TRUE(scr_.Start(folder_.Scr(), commandLine, folder_.Path()));
    EXPECT_TRUE(WaitUntil([] { return IsWindowVisible(FindTitled(kDialogTitle)); }, 20s)) << "no dialog";
    const DialogWindows w = FindDialogWindows();
    SetForegroundWindow(w.dialog);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == w.dialog; }, 10s));
    EXPECT_NE(w.panel, nullptr);
    EXPECT_NE(w.repeatBox, nullptr);
    EXPECT_NE(w.cmdSet, nullptr);
    Sleep(300);
    return w;
  }

  long Ended() { return scr_.WaitForExit(10s); }

  std::string Ini() const { return folder_.Ini(); }

  InstallFolder folder_;
  ChildProcess scr_;
};

TEST_F(SettingsDialogE2E, ConfigureStartsShowTheDialogAndTheProgramEndsWithIt) {
  for (const char* commandLine : {"/c", "/C:4242"}) {
    SCOPED_TRACE(commandLine);
    const DialogWindows w = Open(commandLine);
    EXPECT_EQ(TextOf(w.dialog), kDialogTitle);
    ClickAt(CentreOf(w.cmdCan));
    EXPECT_EQ(Ended(), 0) << "ｷｬﾝｾﾙ closed the dialog and the program";
    EXPECT_EQ(GetFileAttributesA(Ini().c_str()), INVALID_FILE_ATTRIBUTES) << "nothing written";
  }
}

// Releases that end no press of ｷｬﾝｾﾙ, or end one off it: the dialog stays open. A real
// click after each still closes it.
TEST_F(SettingsDialogE2E, OnlyAPressAndAReleaseBothOnCancelCloseTheDialog) {
  const struct {
    const char* name;
    void (*gesture)(const DialogWindows& w);
  } gestures[] = {
      {"a double-click's first press closes a window above the button; the release lands on it",
       [](const DialogWindows& w) {
         VanishingWindow above(w.cmdCan);
         const POINT cancel = CentreOf(w.cmdCan);
         MoveMouseTo(cancel.x, cancel.y);
         PumpMessagesFor(200ms);
         MouseButton(MOUSEEVENTF_LEFTDOWN);
         EXPECT_TRUE(PumpUntil([&] { return !IsWindow(above.window->Get()); }, 5s))
             << "the window above went";
         MouseButton(MOUSEEVENTF_LEFTUP);
       }},
      {"a press on the form, dragged onto the button and released there",
       [](const DialogWindows& w) {
         const POINT background = FormBackground(w.dialog), cancel = CentreOf(w.cmdCan);
         MoveMouseTo(background.x, background.y);
         Sleep(100);
         MouseButton(MOUSEEVENTF_LEFTDOWN);
         Sleep(60);
         MoveMouseTo(cancel.x, cancel.y);
         Sleep(60);
         MouseButton(MOUSEEVENTF_LEFTUP);
       }},
      {"a press on the button, dragged off and released at once, before its next tick",
       [](const DialogWindows& w) {
         const POINT background = FormBackground(w.dialog), cancel = CentreOf(w.cmdCan);
         MoveMouseTo(cancel.x, cancel.y);
         WaitUntilHandled(w.cmdCan);
         Sleep(80);
         MouseButton(MOUSEEVENTF_LEFTDOWN);
         Sleep(60);
         MoveMouseTo(background.x, background.y);
         MouseButton(MOUSEEVENTF_LEFTUP);
       }},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.name);
    const DialogWindows w = Open();
    g.gesture(w);
    Sleep(400);
    const bool open = scr_.Running() && IsWindowVisible(w.dialog);
    EXPECT_TRUE(open) << "the dialog stays open";
    if (!open) {
      scr_.Kill();
      continue;
    }
    SetForegroundWindow(w.dialog);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == w.dialog; }, 5s));
    WaitUntilHandled(w.dialog);
    ClickAt(CentreOf(w.cmdCan));
    EXPECT_EQ(Ended(), 0) << "a real click still closes it";
  }
  EXPECT_EQ(GetFileAttributesA(Ini().c_str()), INVALID_FILE_ATTRIBUTES) << "nothing written";
}

TEST_F(SettingsDialogE2E, OptionsByEitherButtonAndTheRepeatBoxTypedOrChosenAreSaved) {
  DialogWindows w = Open();
  ClickAt(LabelCd(w.panel), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);  // a right press picks too
  TypeRepeat(w, "12");
  ClickAt(CentreOf(w.cmdSet));
  ASSERT_EQ(Ended(), 0);
  EXPECT_EQ(Hex(ReadBytes(Ini())), Hex(SavedIni("1", "12", "")));

  // Again, with the repeat track chosen from the list: the box shows "12" and the list
  // holds "", 1 ... 30; the entry five below the top is 5.
  w = Open();
  RECT box{};
  GetWindowRect(w.repeatBox, &box);
  ClickAt(POINT{box.right - 6, (box.top + box.bottom) / 2});  // the drop-down button
  HWND list = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(list = FindWindowA("ComboLBox", nullptr)); }, 5s));
  const LRESULT itemHeight = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  SendMessageA(list, LB_SETTOPINDEX, 0, 0);
  RECT listRect{};
  GetClientRect(list, &listRect);
  POINT item{listRect.right / 2, static_cast<LONG>(itemHeight * 5 + itemHeight / 2)};
  ClientToScreen(list, &item);
  ClickAt(item);
  ClickAt(CentreOf(w.cmdSet));
  ASSERT_EQ(Ended(), 0);
  EXPECT_EQ(Hex(ReadBytes(Ini())), Hex(SavedIni("1", "5", "")));
}

TEST_F(SettingsDialogE2E, TheFileButtonOpensTheFileDialogOnlyInFileMode) {
  const std::string song = folder_.Put(MusicFixture("short tone.mp3"), "曲 song.mp3");
  DialogWindows w = Open();
  ClickAt(CentreOf(w.cmdBgm));
  Sleep(700);
  EXPECT_EQ(FindTitled(kFileDialogTitle), nullptr) << "the file button is off outside file mode";

  ClickAt(MarkerFile(w.panel));
  ClickAt(CentreOf(w.cmdBgm));
  HWND fileDialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (fileDialog = FindTitled(kFileDialogTitle)) != nullptr; }, 20s))
      << "no file dialog in file mode";
  EXPECT_EQ(GetWindow(fileDialog, GW_OWNER), w.dialog) << "the dialog owns it";
  SetDlgItemTextA(fileDialog, kFileNameBox, song.c_str());
  SendMessageA(fileDialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntilNoTitled(kFileDialogTitle, 10s));
  Sleep(300);
  // The file is kept after picking the CD option; saving writes mode 1 with it.
  ClickAt(LabelCd(w.panel));
  ClickAt(CentreOf(w.cmdSet));
  ASSERT_EQ(Ended(), 0);
  EXPECT_EQ(Hex(ReadBytes(Ini())), Hex(SavedIni("1", "0", song)));
}

TEST_F(SettingsDialogE2E, AFilePathTooLongForTheFileDialogSaysSoAndTheEarlierFileStays) {
  const std::string earlier = folder_.Put(MusicFixture("short tone.mp3"), "earlier.mp3");
  folder_.WriteSettings(" 2", " 0", earlier);
  // A file whose full path, 257 bytes, does not fit the dialog's buffer of 255 and its NUL:
  // folders of 40 bytes down to about 200, then a name that makes up the rest.
  std::string deep = folder_.Path() + "deep";
  ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
  while (deep.size() < 200) {
    deep += "\\" + std::string(40, 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
  }
  const std::string tooLong = deep + "\\" + std::string(257 - deep.size() - 1 - 4, 's') + ".mp3";
  ASSERT_EQ(tooLong.size(), 257u);
  ASSERT_TRUE(CopyFileA(earlier.c_str(), tooLong.c_str(), FALSE)) << GetLastError();

  const DialogWindows w = Open();
  ClickAt(CentreOf(w.cmdBgm));
  HWND fileDialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (fileDialog = FindTitled(kFileDialogTitle)) != nullptr; }, 20s));
  SetDlgItemTextA(fileDialog, kFileNameBox, tooLong.c_str());
  SendMessageA(fileDialog, WM_COMMAND, IDOK, 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = DialogOf(scr_.Id())) != nullptr && box != fileDialog; }, 10s))
      << "no message";
  EXPECT_EQ(TextOf(box), "Quorvel (ScreenSaver)");
  EXPECT_EQ(
      Hex(TextOf(GetDlgItem(box, kMessageBoxText))),
      Hex("ファイルの場所が長すぎるため選べませんでした。もっと短い場所にあるファイルを選んでください。"));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10s));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == w.dialog; }, 10s))
      << "the dialog is active again";
  WaitUntilHandled(w.dialog);
  ClickAt(CentreOf(w.cmdSet));
  ASSERT_EQ(Ended(), 0);
  EXPECT_EQ(Hex(ReadBytes(Ini())), Hex(SavedIni("2", "0", earlier))) << "the earlier file stays chosen";
}

TEST_F(SettingsDialogE2E, CancelAndTheCloseBoxLeaveTheFileAlone) {
  folder_.WriteSettings(" 1", " 3", "");
  const std::string before = ReadBytes(Ini());
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "the close box" : "ｷｬﾝｾﾙ");
    const DialogWindows w = Open();
    ClickAt(MarkerNone(w.panel));
    TypeRepeat(w, "9");
    if (closeBox) {
      PostMessageA(w.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);  // what the close box sends
    } else {
      ClickAt(CentreOf(w.cmdCan));
    }
    ASSERT_EQ(Ended(), 0);
    EXPECT_EQ(Hex(ReadBytes(Ini())), Hex(before));
  }
}

TEST_F(SettingsDialogE2E, WhileTheDialogIsOpenEveryOtherStartEndsAtOnce) {
  const DialogWindows w = Open();
  for (const char* commandLine : {"/s", "/c", ""}) {
    SCOPED_TRACE(commandLine);
    ChildProcess second;
    ASSERT_TRUE(second.Start(folder_.Scr(), commandLine, folder_.Path()));
    EXPECT_EQ(second.WaitForExit(10s), 0);
    EXPECT_EQ(FindTitled("Kesmo_Main"), nullptr) << "no run started";
  }
  EXPECT_TRUE(IsWindow(w.dialog));
  ClickAt(CentreOf(w.cmdCan));
  EXPECT_EQ(Ended(), 0);
}

TEST_F(SettingsDialogE2E, OtherWorksOpensTheMakersPageAndTheDialogStays) {
  char envDir[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableA("QUORVEL_WINE_ENV_DIR", envDir, MAX_PATH), 0u);
  const std::string log = UnixToWindows(envDir) + "\\browser.log";
  DeleteFileA(log.c_str());
  const DialogWindows w = Open();
  ClickAt(CentreOf(w.cmdEtc));
  ASSERT_TRUE(WaitUntil([&] { return ReadBytes(log).find(QUORVEL_WEB_PAGE) != std::string::npos; }, 20s))
      << "the browser got: " << ReadBytes(log);
  EXPECT_TRUE(IsWindow(w.dialog));
  EXPECT_TRUE(scr_.Running());
  ClickAt(CentreOf(w.cmdCan));
  EXPECT_EQ(Ended(), 0);
}

TEST_F(SettingsDialogE2E, ASaveThatCannotBeWrittenSaysSoAndTheDialogStays) {
  // A folder where the settings file should be: the profile writer fails, even as root.
  ASSERT_TRUE(CreateDirectoryA(Ini().c_str(), nullptr));
  const DialogWindows w = Open();
  ClickAt(LabelCd(w.panel));
  ClickAt(CentreOf(w.cmdSet));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = DialogOf(scr_.Id())) != nullptr; }, 10s)) << "no message";
  EXPECT_EQ(TextOf(box), "Quorvel (ScreenSaver)");
  EXPECT_EQ(Hex(TextOf(GetDlgItem(box, kMessageBoxText))),
            Hex("設定を保存できませんでした。Quorvel.ini に書き込めるか確かめてください。"));
  EXPECT_EQ(GetWindow(box, GW_OWNER), w.dialog);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10s));
  EXPECT_TRUE(IsWindowVisible(w.dialog)) << "the dialog stays open for another try";
  EXPECT_TRUE(GetFileAttributesA(Ini().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // The dialog gets its activation back as the box goes; the click waits until it has it
  // and has handled what came with it, as a user's click would.
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == w.dialog; }, 10s))
      << "the dialog is active again";
  WaitUntilHandled(w.dialog);
  ClickAt(CentreOf(w.cmdCan));
  EXPECT_EQ(Ended(), 0) << "the cancel button after the message: dialog "
                        << (IsWindow(w.dialog) ? "still open" : "gone") << ", a box "
                        << (DialogOf(scr_.Id()) ? "shown" : "not shown") << ", in front: \""
                        << TextOf(GetForegroundWindow()) << "\"";
}

}  // namespace
}  // namespace quorvel::test
