// The installed Quorvel as Windows starts it: by the path the installer left in the user's
// SCRNSAVE.EXE value, "/s" for a saver run and "/c" for the settings dialog. Run by
// installer_test.py right after a silent install, in the prefix it installed into.
// This file is compiled into Shift-JIS, so its Japanese literals are the program's bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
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

constexpr char kRenderer[] = "QuorvelVC";
constexpr char kDialog[] = "<Quorvel>";

// The screensaver Windows would start: HKCU\Control Panel\Desktop, SCRNSAVE.EXE.
std::string ChosenScreenSaver() {
  char path[MAX_PATH] = {};
  DWORD size = sizeof path;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return "";
  }
  const LONG read =
      RegQueryValueExA(key, "SCRNSAVE.EXE", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? std::string(path) : std::string();
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

// 設定: the middle one of the three skinned buttons that sit on the form itself (the
// fourth, "...", sits in the music panel).
HWND SaveButton(HWND dialog) {
  std::vector<HWND> children;
  EnumChildWindows(dialog, &CollectChild, reinterpret_cast<LPARAM>(&children));
  std::vector<HWND> onForm;
  std::copy_if(children.begin(), children.end(), std::back_inserter(onForm),
               [dialog](HWND w) { return ClassOf(w) == "QuorvelCommand" && GetParent(w) == dialog; });
  if (onForm.size() != 3) return nullptr;
  std::sort(onForm.begin(), onForm.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.left < rb.left;
  });
  return onForm[1];
}

class InstalledSaver : public ::testing::Test {
 protected:
  void SetUp() override {
    scr_ = ChosenScreenSaver();
    ASSERT_NE(scr_, "") << "no screensaver chosen";
  }
  void TearDown() override {
    process_.Kill();
    WaitUntilNoTitled(kRenderer, 10s);
    WaitUntilNoTitled(kDialog, 10s);
  }

  std::string scr_;
  ChildProcess process_;
};

TEST_F(InstalledSaver, RunsTheSwarmAndEndsOnAKey) {
  ASSERT_TRUE(process_.Start(scr_, "/s"));
  ASSERT_TRUE(WaitForTitled(kRenderer, 30s)) << "the renderer's window never appeared";
  ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == FindTitled(kRenderer); }, 20s));
  const Image screen = LookUntilTheSwarmIsAhead(CaptureScreen);
  SaveArtifact(screen, "installed_saver.png");
  const SceneCensus census = TakeCensus(screen);
  const int total = GetSystemMetrics(SM_CXSCREEN) * GetSystemMetrics(SM_CYSCREEN);
  EXPECT_GT(census.coloured, total / 400) << "spheres are drawn";
  EXPECT_GE(census.hueBuckets, 3) << "in several colours";

  PressKey(VK_SPACE);
  ReleaseKey(VK_SPACE);
  EXPECT_TRUE(WaitUntilNoTitled(kRenderer, 10s)) << "the renderer did not close on a key";
  EXPECT_EQ(process_.WaitForExit(10s), 0);
}

// The install folder is the user's own: the dialog's save lands beside the program.
TEST_F(InstalledSaver, TheSettingsDialogSavesBesideTheProgram) {
  const std::string ini = FolderOf(scr_) + "Quorvel.ini";
  DeleteFileA(ini.c_str());
  MoveMouseTo(5, 5);
  ASSERT_TRUE(process_.Start(scr_, "/c"));
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(FindTitled(kDialog)); }, 30s)) << "no dialog";
  const HWND dialog = FindTitled(kDialog);
  SetForegroundWindow(dialog);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, 10s));
  const HWND save = SaveButton(dialog);
  ASSERT_NE(save, nullptr) << "the dialog's three buttons were not found";
  Sleep(300);  // the dialog's opening animation

  RECT r{};
  GetWindowRect(save, &r);
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  MoveMouseTo(centre.x, centre.y);
  // The skinned button clicks on the release only once it has lit up on the move.
  WaitUntilHandled(save);
  Sleep(80);
  MouseButton(MOUSEEVENTF_LEFTDOWN);
  Sleep(60);
  MouseButton(MOUSEEVENTF_LEFTUP);

  EXPECT_EQ(process_.WaitForExit(20s), 0) << "the dialog did not close on 設定";
  EXPECT_EQ(ReadBytes(ini).rfind("[Section]\r\nBGM区分=", 0), 0u)
      << "no settings saved in " << ini << ": \"" << ReadBytes(ini) << "\"";
}

}  // namespace
}  // namespace quorvel::test
