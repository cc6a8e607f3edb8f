// Both programs in a folder whose name Shift-JIS cannot hold ("José 김", as a per-user
// install under such a user's folder gets): Quorvel.scr finds Quorvel.dll there and
// starts it, so the saver run shows the swarm. (The "A" answer for the folder put "?"
// for those characters, the renderer was "missing" and only the message box came.)
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/program_names.h"
#include "common/win32/handles.h"
#include "support/win32/process.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
      CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

class UnicodeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"Jos\u00E9 \uAE40 " + std::to_wstring(GetCurrentProcessId()) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    for (const wchar_t* name : {L"Quorvel.scr", L"Quorvel.dll"}) {
      ASSERT_TRUE(CopyFileW((Wide(ProductFolder()) + name).c_str(), (folder_ + name).c_str(), FALSE));
    }
  }
  void TearDown() override {
    for (const wchar_t* name : {L"Quorvel.scr", L"Quorvel.dll", L"Quorvel.ini"}) {
      DeleteFileW((folder_ + name).c_str());
    }
    RemoveDirectoryW(folder_.c_str());
  }

  // Quorvel.scr started with `arguments`, by its Unicode path, in its folder.
  OwnedHandle StartSaver(const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + folder_ + L"Quorvel.scr\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                        &startup, &process)) {
      return OwnedHandle();
    }
    CloseHandle(process.hThread);
    return OwnedHandle(process.hProcess);
  }

  std::wstring folder_;
};

TEST_F(UnicodeFolder, TheSaverRunStartsTheRendererBesideIt) {
  const OwnedHandle saver = StartSaver(L"/s");
  ASSERT_TRUE(saver);
  const bool rendererShown = WaitForTitled(kRendererWindowTitle, 30s);
  TerminateRenderer();  // the run ends with the renderer's window, as on a key press
  const DWORD ended = WaitForSingleObject(saver.Get(), 15000);
  if (ended != WAIT_OBJECT_0) TerminateProcess(saver.Get(), 1);
  EXPECT_TRUE(rendererShown) << "no swarm: the renderer was not found or not started";
  EXPECT_EQ(ended, WAIT_OBJECT_0);
}

}  // namespace
}  // namespace quorvel::test
