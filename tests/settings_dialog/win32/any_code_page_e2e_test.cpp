// The dialog and the saver run for users whose Windows is not Japanese, or whose names are
// not: this program runs three times, on Windows of the Japanese (932), the English (1252)
// and the Simplified Chinese (936) code page, each time with both programs in a folder
// whose name Shift-JIS cannot hold ("José 김"), as a per-user install under such a user's
// folder has. The Japanese run keeps its picture of the dialog for the other two to be
// held against. This file is UTF-8 and speaks to Windows in UTF-16 only.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "common/unicode_text.h"
#include "common/win32/wide_text.h"
#include "support/image.h"
#include "support/win32/capture_watch.h"
#include "support/win32/input.h"
#include "support/win32/install_folder.h"
#include "support/win32/music_fixtures.h"
#include "support/win32/pictures.h"
#include "support/win32/process.h"
#include "support/win32/settings_dialog_driver.h"
#include "support/win32/waiting.h"
#include "support/win32/windows_of.h"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kFileDialogTitle[] = L"ﾌｧｲﾙを開く";
constexpr int kFileTypeBox = 0x470;
constexpr int kFileNameBox = 0x47c;
constexpr int kMessageBoxText = 0xFFFF;

bool JapaneseWindows() { return GetACP() == 932; }

std::string ShiftJis(const std::string& utf8) { return ShiftJisFromUtf8(utf8).value_or("<not Shift-JIS>"); }

// Quorvel.ini as a save writes it: Shift-JIS keys, numbers with a place for the sign.
std::string SavedIni(const std::string& mode, const std::string& track, const std::string& fileShiftJis) {
  return ShiftJis(u8"[Section]\r\nBGM区分= " + mode + "\r\nBGMﾘﾋﾟｰﾄ= " + track + "\r\nBGMﾌｧｲﾙ=") +
         fileShiftJis + "\r\n";
}

std::wstring NewFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = temp + name + L" " + std::to_wstring(GetCurrentProcessId()) + L"\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      DeleteFileW((folder + entry.cFileName).c_str());
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The Japanese run's picture of the dialog, kept in the build tree for the other runs.
std::string JapanesePicturePath() { return UnixToWindows(QUORVEL_BINARY_DIR "/artifacts/dialog-on-932.rgb"); }

void KeepPicture(const Image& image, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const int32_t size[2] = {image.width, image.height};
  file.write(reinterpret_cast<const char*>(size), sizeof size);
  file.write(reinterpret_cast<const char*>(image.pixels.data()),
             static_cast<std::streamsize>(image.pixels.size() * sizeof(Rgb)));
}

Image KeptPicture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  int32_t size[2] = {};
  Image image;
  if (!file.read(reinterpret_cast<char*>(size), sizeof size)) return image;
  image.width = size[0];
  image.height = size[1];
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  file.read(reinterpret_cast<char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size() * sizeof(Rgb)));
  return file ? image : Image();
}

class AnyCodePage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t* name : {L"Quorvel.scr", L"Quorvel.dll"}) {
      ASSERT_TRUE(
          CopyFileW((WideFromUtf8(ProductFolder()) + name).c_str(), (install_ + name).c_str(), FALSE));
    }
  }

  void TearDown() override {
    scr_.Kill();
    WaitUntilNoTitled(kDialogTitle, 10s);
    RemoveFolder(install_);
    RemoveFolder(music_);
  }

  DialogWindows Open() {
    MoveMouseTo(5, 5);  // the cursor anchor, away from the dialog
    EXPECT_TRUE(scr_.Start(install_ + L"Quorvel.scr", L"/c", install_));
    EXPECT_TRUE(WaitUntil([] { return IsWindowVisible(FindTitled(kDialogTitle)); }, 20s)) << "no dialog";
    const DialogWindows w = FindDialogWindows();
    SetForegroundWindow(w.dialog);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == w.dialog; }, 10s));
    EXPECT_NE(w.panel, nullptr);
    EXPECT_NE(w.cmdSet, nullptr);
    Sleep(300);
    return w;
  }

  // Picks `path` in the file dialog that "..." opens.
  void ChooseFile(const DialogWindows& w, const std::wstring& path) {
    ClickAt(CentreOf(w.cmdBgm));
    HWND fileDialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (fileDialog = FindTitled(kFileDialogTitle)) != nullptr; }, 20s))
        << "no file dialog titled in Japanese";
    SetDlgItemTextW(fileDialog, kFileNameBox, path.c_str());
    SendMessageW(fileDialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(fileDialog); }, 10s));
    Sleep(300);
  }

  long Ended() { return scr_.WaitForExit(10s); }

  std::string Ini() const { return ReadBytes(install_ + L"Quorvel.ini"); }

  const std::wstring install_ = NewFolder(L"José 김");
  const std::wstring music_ = NewFolder(L"音楽");  // a folder Shift-JIS can name
  ChildProcess scr_;
};

// The captions are drawn with the Japanese font the form asks for, by its Japanese name:
// on another code page a name passed in Shift-JIS bytes names no font and the captions
// come out in another face, or garbled.
TEST_F(AnyCodePage, TheDialogLooksAsOnJapaneseWindows) {
  const DialogWindows w = Open();
  RECT client{};
  GetClientRect(w.dialog, &client);
  MapWindowPoints(w.dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const Image picture = CaptureScreenArea(client);
  SaveArtifact(picture, "dialog-on-" + std::to_string(GetACP()) + ".png");
  if (JapaneseWindows()) {
    KeepPicture(picture, JapanesePicturePath());
  } else {
    const Image japanese = KeptPicture(JapanesePicturePath());
    ASSERT_GT(japanese.width, 0) << "no picture of the Japanese run to compare with";
    ASSERT_EQ(picture.width, japanese.width);
    ASSERT_EQ(picture.height, japanese.height);
    size_t different = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) different += picture.pixels[i] != japanese.pixels[i];
    EXPECT_EQ(different, 0u) << "pixels unlike the Japanese run's; see artifacts/dialog-on-*.png";
  }
  ClickAt(CentreOf(w.cmdCan));
  EXPECT_EQ(Ended(), 0);
}

// The texts that Windows draws for the program: the file dialog's title and filter, and
// a message box.
TEST_F(AnyCodePage, TheFileDialogAndTheMessagesReadInJapanese) {
  DialogWindows w = Open();
  ClickAt(LabelFile(w.panel));
  ClickAt(CentreOf(w.cmdBgm));
  HWND fileDialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (fileDialog = FindTitled(kFileDialogTitle)) != nullptr; }, 20s))
      << "no file dialog titled in Japanese";
  wchar_t fileType[64] = {};
  SendDlgItemMessageW(fileDialog, kFileTypeBox, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(fileType));
  EXPECT_EQ(Utf8FromWide(fileType), u8"BGMﾌｧｲﾙ (MP3 WAV)");
  SendMessageW(fileDialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(fileDialog); }, 10s));
  ClickAt(CentreOf(w.cmdCan));
  ASSERT_EQ(Ended(), 0);

  // A folder where the settings file should be: the save fails and says so.
  ASSERT_TRUE(CreateDirectoryW((install_ + L"Quorvel.ini").c_str(), nullptr));
  w = Open();
  ClickAt(CentreOf(w.cmdSet));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = DialogOf(scr_.Id())) != nullptr; }, 10s)) << "no message";
  EXPECT_EQ(Utf8FromWide(WideTextOf(box)), "Quorvel (ScreenSaver)");
  EXPECT_EQ(Utf8FromWide(WideTextOf(GetDlgItem(box, kMessageBoxText))),
            u8"設定を保存できませんでした。Quorvel.ini に書き込めるか確かめてください。");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10s));
  RemoveDirectoryW((install_ + L"Quorvel.ini").c_str());
}

// A file written by hand, read and saved again without a change: the same bytes on every
// code page.
TEST_F(AnyCodePage, AHandWrittenFileReadsAndSavesTheSame) {
  const std::wstring songPath = music_ + L"曲.mp3";
  ASSERT_TRUE(CopyFileW(WideFromUtf8(MusicFixture("short tone.mp3")).c_str(), songPath.c_str(), FALSE));
  const std::string song = ShiftJis(Utf8FromWide(songPath));
  WriteBytes(install_ + L"Quorvel.ini", ShiftJis(u8"; mine\r\n[section]\r\n  bgm区分 =  2 \r\nBGMﾌｧｲﾙ = \"") +
                                            song + "\" \r\n\r\n[Other]\r\nx=1\r\n");
  const DialogWindows w = Open();
  ClickAt(CentreOf(w.cmdSet));
  ASSERT_EQ(Ended(), 0);
  // The keys' lines in the program's spelling, the quotes gone, the missing key added after
  // the last one of its section, everything else as it was.
  EXPECT_EQ(Hex(Ini()), Hex(ShiftJis(u8"; mine\r\n[section]\r\nBGM区分= 2\r\nBGMﾌｧｲﾙ=") + song +
                            ShiftJis(u8"\r\nBGMﾘﾋﾟｰﾄ= 0\r\n\r\n[Other]\r\nx=1\r\n")));
}

// The same clicks save the same bytes on every code page, in a folder of any name, and
// the next saver run there plays what was chosen: a Japanese name kept as it is, an
// accented one (outside Shift-JIS) by its short path.
TEST_F(AnyCodePage, TheMusicChosenIsSavedAlikeAndPlayedByTheNextRun) {
  for (const char* name : {u8"曲 tone.mp3", u8"José Müller.mp3"}) {
    SCOPED_TRACE(name);
    const std::wstring song = music_ + WideFromUtf8(name);
    ASSERT_TRUE(CopyFileW(WideFromUtf8(MusicFixture("short tone.mp3")).c_str(), song.c_str(), FALSE));
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW(song.c_str(), shortPath, MAX_PATH);
    const std::optional<std::string> asItIs = ShiftJisFromUtf8(Utf8FromWide(song));
    const std::string stored = asItIs ? *asItIs : ShiftJis(Utf8FromWide(shortPath));

    const DialogWindows w = Open();
    ClickAt(LabelFile(w.panel));
    ChooseFile(w, song);
    ClickAt(CentreOf(w.cmdSet));
    ASSERT_EQ(Ended(), 0);
    EXPECT_EQ(Hex(Ini()), Hex(SavedIni("2", "0", stored)));

    CaptureWatch capture(CapturePath(QUORVEL_BINARY_DIR "/wine-env/audio/default.wav"));
    ChildProcess run;
    ASSERT_TRUE(run.Start(install_ + L"Quorvel.scr", L"/s", install_));
    ASSERT_TRUE(WaitForTitled("QuorvelVC", 20s)) << "no swarm";
    ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == FindTitled("QuorvelVC"); }, 20s));
    capture.Run(3.0);
    PressKey(VK_SPACE);
    ReleaseKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(10s), 0);
    EXPECT_TRUE(capture.AnyLoud(0, capture.Now())) << "the chosen MP3 played: " << capture.Describe();
  }
}

}  // namespace
}  // namespace quorvel::test
