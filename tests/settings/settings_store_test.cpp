// The settings store against real files in a fresh folder. The same cases run natively
// and under Wine (over the Windows file calls); they were first held against Windows' own
// profile functions, whose reading the program's reader keeps.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "settings/store_platform.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Bytes(const std::string& text) {
  std::ostringstream out;
  for (unsigned char c : text) out << std::hex << static_cast<int>(c) << ' ';
  return out.str();
}

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder = fs::temp_directory_path() /
                            ("quorvel-store-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(folder);
    folder_ = folder.u8string();
    platform_ = test::MakeStorePlatform();
  }
  void TearDown() override { fs::remove_all(Local(folder_)); }

  // Test paths are UTF-8 with backslashes, as the store takes them.
  static fs::path Local(std::string path) {
#ifndef _WIN32
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
#endif
    return fs::u8path(path);
  }
  // A path inside the test folder, written the Windows way.
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }
  std::string IniPath() const { return SettingsFilePath(folder_); }

  void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(Local(path), std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(Local(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  BgmSettings Load() {
    BgmSettings settings;
    LoadSettings(*platform_, folder_, settings);
    return settings;
  }

  std::string folder_;
  std::unique_ptr<SettingsPlatform> platform_;
};

TEST_F(SettingsStore, KeysAreTheShiftJisBytesOfTheSettingsFile) {
  EXPECT_EQ(Bytes(kKeyBgmMode), Bytes("BGM\x8b\xe6\x95\xaa"));
  EXPECT_EQ(Bytes(kKeyBgmRepeatTrack), Bytes("BGM\xd8\xcb\xdf\xb0\xc4"));
  EXPECT_EQ(Bytes(kKeyBgmFile), Bytes("BGM\xcc\xa7\xb2\xd9"));
  EXPECT_STREQ(kSettingsSection, "Section");
}

TEST_F(SettingsStore, WithoutASettingsFileTheDefaultsHold) {
  const BgmSettings settings = Load();
  EXPECT_EQ(settings.BgmMode, 0);
  EXPECT_EQ(settings.BgmRepeatTrack, 0);
  EXPECT_EQ(settings.BgmFile, "");
}

struct LoadCase {
  const char* name;
  std::string ini;  // "{dir}" stands for the test folder
  int16_t mode;
  int16_t track;
  std::string file;
};

TEST_F(SettingsStore, LoadSettingsReadsEachKeyAsWritten) {
  const std::string mode = kKeyBgmMode, track = kKeyBgmRepeatTrack, file = kKeyBgmFile;
  const std::string section = "[Section]\r\n";
  const std::string longPath = "{dir}\\" + std::string(300, 'a');
  std::string lowerCaseMode = mode;
  lowerCaseMode.replace(0, 3, "bgm");
  const LoadCase cases[] = {
      {"every key, blank-prefixed numbers as the dialog writes them",
       section + mode + "= 2\r\n" + track + "= 5\r\n" + file + "={dir}\\song.mp3\r\n", 2, 5,
       "{dir}\\song.mp3"},
      {"blanks around the values", section + mode + " =   1  \r\n" + track + "=\t-3\r\n", 1, -3, ""},
      {"LF line ends and other sections around",
       "[Other]\n" + mode + "=1\n[Section]\n" + mode + "=2\n" + file + "={dir}\\song.mp3\n[Later]\n" + track +
           "=9\n",
       2, 0, "{dir}\\song.mp3"},
      {"names match without regard to case", "[SECTION]\r\n" + lowerCaseMode + "=1\r\n", 1, 0, ""},
      {"a fraction is rounded down", section + mode + "=1.9\r\n" + track + "=-0.5\r\n", 1, -1, ""},
      {"text that is no number stays 0", section + mode + "=abc\r\n" + track + "=2x\r\n", 0, 0, ""},
      {"a number beyond 16 bits stays 0", section + mode + "=40000\r\n" + track + "=-32769\r\n", 0, 0, ""},
      {"odd values are kept as read", section + mode + "=5\r\n" + track + "=-3\r\n", 5, -3, ""},
      {"file mode without a file plays nothing", section + mode + "=2\r\n" + file + "=\r\n", 0, 0, ""},
      {"file mode with a file that is gone plays nothing",
       section + mode + "=2\r\n" + file + "={dir}\\gone.mp3\r\n", 0, 0, ""},
      {"CD mode keeps its value when the file is gone",
       section + mode + "=1\r\n" + file + "={dir}\\gone.mp3\r\n", 1, 0, ""},
      {"a folder is no music file", section + mode + "=2\r\n" + file + "={dir}\\music\r\n", 0, 0, ""},
      {"a trailing backslash is ignored by the test and kept in the setting",
       section + mode + "=2\r\n" + file + "={dir}\\song.mp3\\\r\n", 2, 0, "{dir}\\song.mp3\\"},
      {"a path over 255 bytes is cut and then missing",
       section + mode + "=2\r\n" + file + "=" + longPath + "\r\n", 0, 0, ""},
  };
  WriteFile(Path("song.mp3"), "ID3");
  fs::create_directory(Local(Path("music")));
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(IniPath(), Replace(c.ini, "{dir}", folder_));
    const BgmSettings settings = Load();
    EXPECT_EQ(settings.BgmMode, c.mode);
    EXPECT_EQ(settings.BgmRepeatTrack, c.track);
    EXPECT_EQ(settings.BgmFile, Replace(c.file, "{dir}", folder_));
  }
}

struct ReadCase {
  const char* name;
  std::string ini;
  std::string section;
  std::string key;
  std::string value;
};

TEST_F(SettingsStore, ReadIniStringGivesTheValueAsTheProfileServiceDoes) {
  const ReadCase cases[] = {
      {"a plain value", "[S]\r\nk=v\r\n", "S", "k", "v"},
      {"an empty value", "[S]\r\nk=\r\n", "S", "k", ""},
      {"a missing key", "[S]\r\nk=v\r\n", "S", "other", ""},
      {"a missing section", "[S]\r\nk=v\r\n", "T", "k", ""},
      {"the key in another section", "[T]\r\nk=v\r\n[S]\r\nj=w\r\n", "S", "k", ""},
      {"blanks inside the value stay", "[S]\r\nk=  a  b  \r\n", "S", "k", "a  b"},
      {"quotes around the value go", "[S]\r\nk=\"C:\\a b\\c.mp3\"\r\n", "S", "k", "C:\\a b\\c.mp3"},
      {"a value of 300 bytes is cut to 255", "[S]\r\nk=" + std::string(300, 'x') + "\r\n", "S", "k",
       std::string(255, 'x')},
      {"Shift-JIS value bytes pass untouched", "[S]\r\nk=\x95\x5c\x8e\xa6.mp3\r\n", "S", "k",
       "\x95\x5c\x8e\xa6.mp3"},
      // "ア" (83 41) and "ヂ" (83 61) differ only in a second byte that looks like a
      // letter: they are different keys, whatever the case rules for letters say.
      {"double-byte keys are not case-folded", "[S]\r\n\x83\x61=1\r\n", "S", "\x83\x41", ""},
      {"double-byte keys match themselves", "[S]\r\n\x83\x41=1\r\n", "S", "\x83\x41", "1"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(IniPath(), c.ini);
    EXPECT_EQ(ReadIniString(*platform_, c.section, c.key, IniPath()), c.value);
  }
}

TEST_F(SettingsStore, WrittenSettingsReadBackWithTheShiftJisKeysInTheFile) {
  WriteFile(Path("song.wav"), "RIFF");
  WriteIniString(*platform_, kSettingsSection, kKeyBgmMode, " 2", IniPath());
  WriteIniString(*platform_, kSettingsSection, kKeyBgmRepeatTrack, " 0", IniPath());
  WriteIniString(*platform_, kSettingsSection, kKeyBgmFile, Path("song.wav"), IniPath());
  // A second write replaces the value instead of adding a key.
  WriteIniString(*platform_, kSettingsSection, kKeyBgmRepeatTrack, "-4", IniPath());

  const BgmSettings settings = Load();
  EXPECT_EQ(settings.BgmMode, 2);
  EXPECT_EQ(settings.BgmRepeatTrack, -4);
  EXPECT_EQ(settings.BgmFile, Path("song.wav"));

  const std::string file = ReadFile(IniPath());
  EXPECT_NE(file.find("[Section]"), std::string::npos) << file;
  EXPECT_NE(file.find("BGM\x8b\xe6\x95\xaa"), std::string::npos) << Bytes(file);
  EXPECT_NE(file.find("BGM\xd8\xcb\xdf\xb0\xc4"), std::string::npos) << Bytes(file);
  EXPECT_NE(file.find("BGM\xcc\xa7\xb2\xd9"), std::string::npos) << Bytes(file);
  const std::size_t first = file.find(kKeyBgmRepeatTrack);
  EXPECT_EQ(file.find(kKeyBgmRepeatTrack, first + 1), std::string::npos) << file;
}

TEST_F(SettingsStore, WritingKeepsTheOtherSectionsAndKeys) {
  WriteFile(IniPath(), "[Other]\r\nx=1\r\n[Section]\r\ny=2\r\n");
  WriteIniString(*platform_, "Section", "z", "3", IniPath());
  WriteIniString(*platform_, "New", "w", "4", IniPath());
  EXPECT_EQ(ReadIniString(*platform_, "Other", "x", IniPath()), "1");
  EXPECT_EQ(ReadIniString(*platform_, "Section", "y", IniPath()), "2");
  EXPECT_EQ(ReadIniString(*platform_, "Section", "z", IniPath()), "3");
  EXPECT_EQ(ReadIniString(*platform_, "New", "w", IniPath()), "4");
}

TEST_F(SettingsStore, AWriteSaysWhetherItLanded) {
  EXPECT_TRUE(WriteIniString(*platform_, kSettingsSection, kKeyBgmMode, " 1", IniPath()));
  // A folder where the file should be: no profile writer can write it, whoever runs it.
  fs::create_directory(Local(Path("Blocked.ini")));
  EXPECT_FALSE(WriteIniString(*platform_, kSettingsSection, kKeyBgmMode, " 2", Path("Blocked.ini")));
  EXPECT_EQ(ReadIniString(*platform_, kSettingsSection, kKeyBgmMode, IniPath()), "1");
}

// What a save that has to be undone does: read each key, overwrite it, put it back.
TEST_F(SettingsStore, AKeyPutBackReadsAsBeforeAndAMissingOneStaysMissing) {
  const struct {
    const char* name;
    std::optional<std::string> ini;  // nothing: no file
    std::optional<std::string> before;
  } cases[] = {
      {"no file", std::nullopt, std::nullopt},
      {"no section", "[Other]\r\nk=1\r\n", std::nullopt},
      {"no key", "[S]\r\nj=1\r\n", std::nullopt},
      {"an empty value", "[S]\r\nk=\r\n", ""},
      {"a plain value", "[S]\r\nk= 2\r\n", "2"},
      {"a quoted value", "[S]\r\nk=\"C:\\a b\\c.mp3\"\r\n", "C:\\a b\\c.mp3"},
      {"quotes inside quotes", "[S]\r\nk=\"\"x\"\"\r\n", "\"x\""},
      {"single quotes inside quotes", "[S]\r\nk=\"'x'\"\r\n", "'x'"},
      {"a value cut to 255 bytes", "[S]\r\nk=" + std::string(300, 'x') + "\r\n", std::string(255, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Local(IniPath()));
    if (c.ini) WriteFile(IniPath(), *c.ini);
    const std::optional<std::string> before = ReadIniKey(*platform_, "S", "k", IniPath());
    EXPECT_EQ(before, c.before);
    ASSERT_TRUE(WriteIniString(*platform_, "S", "k", "changed", IniPath()));
    EXPECT_TRUE(RestoreIniKey(*platform_, "S", "k", before, IniPath()));
    EXPECT_EQ(ReadIniKey(*platform_, "S", "k", IniPath()), c.before);
    if (c.ini && c.ini->find("[Other]") == 0) {
      EXPECT_EQ(ReadIniString(*platform_, "Other", "k", IniPath()), "1") << "only the key goes";
    }
  }
}

TEST_F(SettingsStore, FileExistsOnlyForFilesThatOpenForReading) {
  WriteFile(Path("song.mp3"), "ID3");
  // Paths are UTF-8: a name that Shift-JIS could hold, one it could not.
  WriteFile(Path("\xE8\xA1\xA8"), "x");                  // 表
  WriteFile(Path("Jos\xC3\xA9 \xEA\xB9\x80.mp3"), "x");  // José 김.mp3
  fs::create_directory(Local(Path("music")));
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {Path("song.mp3"), true},
      {Path("song.mp3\\"), true},
      {Path("gone.mp3"), false},
      {Path("music"), false},
      {Path("music\\"), false},
      {Path("*.mp3"), false},
      {Path("song.mp?"), false},
      {"", false},
      {"\\", false},
      {Path("\xE8\xA1\xA8"), true},
      {Path("\xE8\xA1\xA8\\"), true},
      {Path("Jos\xC3\xA9 \xEA\xB9\x80.mp3"), true},
      {Path("Jose \xEA\xB9\x80.mp3"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("path " + c.path);
    std::string copy = c.path;
    EXPECT_EQ(FileExists(*platform_, copy), c.exists);
    EXPECT_EQ(copy, c.path) << "the caller's text is never changed";
  }
}

}  // namespace
}  // namespace quorvel
