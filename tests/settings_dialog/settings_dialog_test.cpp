// The settings dialog's rules without a window: Load's steps, the options, the file
// choice, saving (and a save that fails), cancelling, the web page, the gradients and the
// animations, against a recording form, platform and settings file.
#include "settings_dialog/settings_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/program_names.h"

namespace quorvel {
namespace {

using Log = std::vector<std::string>;

std::string OnOff(bool on) { return on ? "on" : "off"; }

class FakeView : public DialogView {
 public:
  Log log;
  std::vector<std::string> entries;
  std::string repeatText, fileLabel;
  bool fileButton = true, repeatBox = true, closed = false;
  bool markers[3] = {true, true, true};
  struct Line {
    GradientSurface surface;
    int y, width;
    uint8_t r, g, b;
  };
  std::vector<Line> lines;
  int formWidth = 479, formHeight = 252, panelWidth = 449, panelHeight = 165;

  int32_t ScreenWidthTwips() override { return 15360; }   // 1024 pixels
  int32_t ScreenHeightTwips() override { return 11520; }  // 768 pixels
  int32_t WindowWidthTwips() override { return 7275; }
  int32_t WindowHeightTwips() override { return 4230; }
  void MoveWindowTwips(int32_t left, int32_t top) override {
    log.push_back("Move(" + std::to_string(left) + ", " + std::to_string(top) + ")");
  }
  void InitializeButtons() override { log.push_back("InitializeButtons"); }
  void SetFileButtonEnabled(bool enabled) override {
    fileButton = enabled;
    log.push_back("FileButton " + OnOff(enabled));
  }
  void SetRepeatBoxEnabled(bool enabled) override {
    repeatBox = enabled;
    log.push_back("RepeatBox " + OnOff(enabled));
  }
  void SetMarker(int index, bool on) override {
    markers[index] = on;
    log.push_back("Marker(" + std::to_string(index) + ") " + OnOff(on));
  }
  std::string RepeatText() override { return repeatText; }
  void SetRepeatText(const std::string& text) override {
    repeatText = text;
    log.push_back("RepeatText \"" + text + "\"");
  }
  void AddRepeatEntry(const std::string& entry) override {
    if (entries.empty()) log.push_back("Entries");
    entries.push_back(entry);
  }
  void SetFileLabel(const std::string& text) override {
    fileLabel = text;
    log.push_back("FileLabel \"" + text + "\"");
  }
  int SurfaceWidth(GradientSurface s) override { return s == GradientSurface::Form ? formWidth : panelWidth; }
  int SurfaceHeight(GradientSurface s) override {
    return s == GradientSurface::Form ? formHeight : panelHeight;
  }
  void DrawLine(GradientSurface surface, int y, int width, uint8_t r, uint8_t g, uint8_t b) override {
    lines.push_back({surface, y, width, r, g, b});
  }
  void Close() override {
    closed = true;
    log.push_back("Close");
  }
};

class FakePlatform : public DialogPlatform {
 public:
  Log log;
  bool cursorKnown = true;
  int32_t cursorX = 300, cursorY = 200;
  ScreenRect window{270, 180, 755, 462};
  FileChoice choice;
  std::string shortPath;  // "" for a volume without short names
  std::vector<std::pair<ScreenRect, ScreenRect>> animations;

  std::string ApplicationFolder() override { return "C:\\Saver"; }
  int32_t CursorPosition(int32_t& x, int32_t& y) override {
    log.push_back("GetCursorPos");
    if (!cursorKnown) return 0;
    x = cursorX;
    y = cursorY;
    return 1;
  }
  ScreenRect WindowRectangle() override { return window; }
  void AnimateCaption(const ScreenRect& from, const ScreenRect& to) override {
    log.push_back("Animate");
    animations.push_back({from, to});
  }
  void SetScreenPointer(ScreenPointer pointer) override {
    log.push_back(pointer == ScreenPointer::Hourglass ? "Pointer hourglass" : "Pointer default");
  }
  FileChoice ChooseMusicFile() override {
    log.push_back("ChooseFile");
    return choice;
  }
  std::string ShortPath(const std::string& path) override {
    log.push_back("ShortPath");
    return path == choice.path ? shortPath : "";
  }
  void OpenWebPage(const std::string& address) override { log.push_back("Open " + address); }
  void ShowMessage(const char* text, const char* caption) override {
    const std::string what = text == kSaveFailedText     ? "save failed"
                             : text == kPathTooLongText  ? "path too long"
                             : text == kUnusableFileText ? "unusable file"
                                                         : text;
    log.push_back("Message " + what + " / " + caption);
  }
};

// Quorvel.ini as the profile service keeps it, with the writes in order and a key whose
// writing fails.
class FakeStore : public SettingsPlatform {
 public:
  std::map<std::string, std::string> values;  // key -> value, for the one file
  Log writes;
  std::string failingKey;
  std::string file;

  std::string ProfileRead(const std::string& section, const std::string& key, const std::string&) override {
    const auto found = values.find(section + "/" + key);
    return found == values.end() ? std::string() : found->second;
  }
  bool ProfileWrite(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& path) override {
    file = path;
    if (key == failingKey) return false;
    writes.push_back(key + "=" + value);
    values[section + "/" + key] = value;
    return true;
  }
  bool ProfileHasKey(const std::string& section, const std::string& key, const std::string&) override {
    return values.count(section + "/" + key) != 0;
  }
  bool ProfileDelete(const std::string& section, const std::string& key, const std::string&) override {
    writes.push_back("delete " + key);
    values.erase(section + "/" + key);
    return true;
  }
  bool CanOpenForReading(const std::string&) override { return true; }
  std::string Value(const char* key) { return values[std::string(kSettingsSection) + "/" + key]; }
};

class SettingsDialogTest : public ::testing::Test {
 protected:
  FakeView view;
  FakePlatform platform;
  FakeStore store;
  BgmSettings settings;
  ScreenPoint16 anchor{7, 7};
  int32_t lastApiResult = -1;
  SettingsDialog dialog{view, platform, store, settings, anchor, lastApiResult, "https://example.com/works"};

  void LoadWith(int16_t mode, int16_t track, const std::string& file) {
    settings = BgmSettings{mode, track, file};
    dialog.Load();
    view.log.clear();
    platform.log.clear();
  }
};

TEST_F(SettingsDialogTest, LoadRunsItsStepsInOrder) {
  settings = BgmSettings{1, 3, "C:\\m\\a.mp3"};
  dialog.Load();
  // (15360 - 7275) \ 2 = 4042, (11520 - 4230) \ 3 = 2430.
  EXPECT_EQ(view.log, (Log{"Move(4042, 2430)", "InitializeButtons", "FileButton off", "RepeatBox off",
                           "Marker(0) off", "Marker(1) off", "Marker(2) off", "Marker(1) on", "RepeatBox on",
                           "RepeatText \"3\"", "Entries", "FileLabel \"C:\\m\\a.mp3\""}));
  EXPECT_EQ(platform.log, (Log{"GetCursorPos", "Animate", "Pointer default"}));
  Log expectedEntries{""};
  for (int i = 1; i <= 30; ++i) expectedEntries.push_back(std::to_string(i));
  EXPECT_EQ(view.entries, expectedEntries);
  EXPECT_EQ(anchor, (ScreenPoint16{300, 200}));
  EXPECT_EQ(lastApiResult, 1);
}

TEST_F(SettingsDialogTest, LoadShowsTheModeFromTheSettingsFile) {
  const struct {
    int16_t mode;
    std::array<bool, 3> markers;
    bool repeatBox, fileButton;
  } cases[] = {
      {0, {true, false, false}, false, false},
      {1, {false, true, false}, true, false},
      {2, {false, false, true}, false, true},
      {5, {false, false, false}, false, false},  // from a hand-written file
      {-1, {false, false, false}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    FakeView v;
    SettingsDialog d(v, platform, store, settings, anchor, lastApiResult, "");
    settings = BgmSettings{c.mode, 0, ""};
    d.Load();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v.markers[i], c.markers[i]) << "marker " << i;
    EXPECT_EQ(v.repeatBox, c.repeatBox);
    EXPECT_EQ(v.fileButton, c.fileButton);
  }
}

TEST_F(SettingsDialogTest, TheRepeatBoxShowsTheTrackInTheHashFormat) {
  for (const auto& [track, text] : {std::pair<int16_t, const char*>{0, ""}, {12, "12"}, {-3, "-3"}}) {
    LoadWith(1, track, "");
    EXPECT_EQ(view.repeatText, text);
  }
}

TEST_F(SettingsDialogTest, SavingWritesTheThreeKeysInOrderWithTheSignPlace) {
  const struct {
    const char* typed;
    int16_t track;
  } cases[] = {
      {"", 0},    {"12", 12},  {"abc", 0},   {"2.5", 2},         {"3.5", 4},         {" 7 ", 7},
      {"-2", -2}, {"1e1", 10}, {"40000", 0}, {"-32768", -32768}, {"32767.4", 32767},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    FakeView v;
    FakeStore s;
    BgmSettings bgm{2, 9, "C:\\m\\a.mp3"};
    SettingsDialog d(v, platform, s, bgm, anchor, lastApiResult, "");
    d.Load();
    v.repeatText = c.typed;
    d.SaveClick();
    EXPECT_EQ(bgm.BgmRepeatTrack, c.track);
    const std::string track = c.track < 0 ? std::to_string(c.track) : " " + std::to_string(c.track);
    EXPECT_EQ(s.writes, (Log{std::string(kKeyBgmMode) + "= 2", std::string(kKeyBgmRepeatTrack) + "=" + track,
                             std::string(kKeyBgmFile) + "=C:\\m\\a.mp3"}));
    EXPECT_EQ(s.file, "C:\\Saver\\Quorvel.ini");
    EXPECT_TRUE(v.closed);
  }
}

TEST_F(SettingsDialogTest, OptionsFileAndSaveTogether) {
  LoadWith(0, 0, "");
  dialog.OptionMouseDown(2);
  EXPECT_EQ(view.log, (Log{"FileButton off", "RepeatBox off", "Marker(0) off", "Marker(1) off",
                           "Marker(2) off", "Marker(2) on", "FileButton on"}));
  platform.choice = FileChoice{1, u8"D:\\曲\\song.mp3"};  // the dialog's UTF-8
  dialog.FileButtonClick();
  EXPECT_EQ(settings.BgmFile, "D:\\曲\\song.mp3") << "the file is taken at once";
  EXPECT_EQ(view.fileLabel, "D:\\曲\\song.mp3");
  dialog.OptionMouseDown(1);
  EXPECT_EQ(settings.BgmMode, 1);
  EXPECT_TRUE(view.repeatBox);
  EXPECT_FALSE(view.fileButton);
  view.repeatText = "4";
  dialog.SaveClick();
  EXPECT_EQ(store.Value(kKeyBgmMode), " 1");
  EXPECT_EQ(store.Value(kKeyBgmRepeatTrack), " 4");
  EXPECT_EQ(store.Value(kKeyBgmFile), "D:\\曲\\song.mp3") << "mode 1 together with the chosen file";
}

TEST_F(SettingsDialogTest, ACancelledFileChoiceChangesNothing) {
  LoadWith(2, 0, "C:\\old.wav");
  platform.choice = FileChoice{0, ""};
  dialog.FileButtonClick();
  EXPECT_EQ(settings.BgmFile, "C:\\old.wav");
  EXPECT_TRUE(view.log.empty()) << "the label keeps its text";
  EXPECT_EQ(lastApiResult, 0);
}

TEST_F(SettingsDialogTest, APathTooLongForTheFileDialogSaysSoAndKeepsTheEarlierFile) {
  LoadWith(2, 0, "C:\\old.wav");
  FileChoice tooLong;
  tooLong.pathTooLong = true;
  platform.choice = tooLong;
  dialog.FileButtonClick();
  EXPECT_EQ(platform.log, (Log{"ChooseFile", std::string("Message path too long / ") + kProgramTitle}));
  EXPECT_EQ(settings.BgmFile, "C:\\old.wav");
  EXPECT_TRUE(view.log.empty()) << "the label keeps its text";
  dialog.SaveClick();
  EXPECT_EQ(store.Value(kKeyBgmFile), "C:\\old.wav");
}

// A path is kept in Shift-JIS, as Quorvel.ini holds it; one that Shift-JIS cannot hold by
// its short path; one with neither is refused with a message, as is one too long.
TEST_F(SettingsDialogTest, AChosenPathIsKeptInAFormQuorvelIniCanHold) {
  // 3 + 125 × 2 = 253 bytes in Shift-JIS before the last letters.
  std::string manyUtf8, manyShiftJis;
  for (int i = 0; i < 125; ++i) manyUtf8 += u8"音", manyShiftJis += "音";
  const struct {
    const char* name;
    std::string chosen;     // UTF-8, as the dialog hands it back
    std::string shortPath;  // what the volume gives, "" for none
    std::string kept;       // BgmFile afterwards
    Log platformLog;
  } cases[] = {
      {"Japanese", u8"C:\\音楽\\曲.mp3", "", "C:\\音楽\\曲.mp3", {"ChooseFile"}},
      {"accented, with a short path",
       u8"C:\\Música\\José.mp3",
       "C:\\MSICA~1\\JOS~1.MP3",
       "C:\\MSICA~1\\JOS~1.MP3",
       {"ChooseFile", "ShortPath"}},
      {"Korean, no short names",
       u8"D:\\김.wav",
       "",
       "C:\\old.wav",
       {"ChooseFile", "ShortPath", std::string("Message unusable file / ") + kProgramTitle}},
      {"a short path that still cannot be held",
       u8"D:\\김.wav",
       u8"D:\\김.wav",
       "C:\\old.wav",
       {"ChooseFile", "ShortPath", std::string("Message unusable file / ") + kProgramTitle}},
      {"254 bytes in Shift-JIS", u8"C:\\" + manyUtf8 + "a", "", "C:\\" + manyShiftJis + "a", {"ChooseFile"}},
      {"255 bytes in Shift-JIS",
       u8"C:\\" + manyUtf8 + "ab",
       "",
       "C:\\old.wav",
       {"ChooseFile", std::string("Message path too long / ") + kProgramTitle}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWith(2, 0, "C:\\old.wav");
    platform.log.clear();
    platform.choice = FileChoice{1, c.chosen};
    platform.shortPath = c.shortPath;
    dialog.FileButtonClick();
    EXPECT_EQ(platform.log, c.platformLog);
    EXPECT_EQ(settings.BgmFile, c.kept);
  }
}

TEST_F(SettingsDialogTest, AModeOutsideTheOptionsIsWrittenBackUnchanged) {
  LoadWith(5, 0, "");
  dialog.SaveClick();
  EXPECT_EQ(store.Value(kKeyBgmMode), " 5");
  dialog.OptionMouseDown(3);  // no such option
  EXPECT_EQ(settings.BgmMode, 5);
}

TEST_F(SettingsDialogTest, CancelAndTheWebPage) {
  LoadWith(1, 2, "");
  dialog.OtherWorksClick();
  EXPECT_EQ(platform.log, (Log{"Pointer hourglass", "Open https://example.com/works", "Pointer default"}));
  EXPECT_FALSE(view.closed) << "the dialog stays open";
  dialog.CancelClick();
  EXPECT_TRUE(view.closed);
  EXPECT_TRUE(store.writes.empty());
}

TEST_F(SettingsDialogTest, AFailedSaveSaysSoStaysOpenAndLeavesTheFileAsItWas) {
  const std::string section = std::string(kSettingsSection) + "/";
  const struct {
    const char* name;
    std::map<std::string, std::string> file;
  } files[] = {
      {"every key there",
       {{section + kKeyBgmMode, "0"},
        {section + kKeyBgmRepeatTrack, ""},
        {section + kKeyBgmFile, "C:\\old.wav"}}},
      {"no key there", {}},
      {"only the file's key there", {{section + kKeyBgmFile, "C:\\old.wav"}}},
  };
  const char* const failing[] = {kKeyBgmMode, kKeyBgmRepeatTrack, kKeyBgmFile};
  for (const auto& f : files) {
    for (const char* key : failing) {
      SCOPED_TRACE(std::string(f.name) + ", failing key of " + std::to_string(std::string(key).size()) +
                   " bytes");
      FakeView v;
      FakePlatform p;
      FakeStore s;
      s.values = f.file;
      const auto before = s.values;
      s.failingKey = key;
      BgmSettings bgm{0, 0, "C:\\old.wav"};
      SettingsDialog d(v, p, s, bgm, anchor, lastApiResult, "");
      d.Load();
      d.OptionMouseDown(2);
      p.choice = FileChoice{1, "C:\\new.mp3"};
      d.FileButtonClick();
      v.log.clear();
      d.SaveClick();
      EXPECT_FALSE(v.closed) << "the dialog stays open";
      EXPECT_TRUE(v.log.empty()) << "the choices stay as they were";
      EXPECT_EQ(p.log.back(), std::string("Message save failed / ") + kProgramTitle);
      EXPECT_EQ(s.values, before) << "nothing half-written stays in the file";
      EXPECT_EQ(bgm.BgmFile, "C:\\new.mp3") << "the choice is kept for another try";

      s.failingKey.clear();
      d.SaveClick();
      EXPECT_TRUE(v.closed) << "the next try can succeed";
      EXPECT_EQ(s.Value(kKeyBgmFile), "C:\\new.mp3");
    }
  }
}

TEST_F(SettingsDialogTest, AnimationsRunFromAndBackToTheAnchorTakenAtLoad) {
  LoadWith(0, 0, "");
  platform.cursorX = 900;  // the cursor moves on; the close goes to the anchor all the same
  dialog.Unload();
  const ScreenRect at{300, 200, 300, 200};
  ASSERT_EQ(platform.animations.size(), 2u);
  EXPECT_EQ(platform.animations[0].first, at);
  EXPECT_EQ(platform.animations[0].second, platform.window);
  EXPECT_EQ(platform.animations[1].first, platform.window);
  EXPECT_EQ(platform.animations[1].second, at);

  FakePlatform lost;
  lost.cursorKnown = false;
  SettingsDialog d(view, lost, store, settings, anchor, lastApiResult, "");
  d.Load();
  d.Unload();
  EXPECT_EQ(anchor, ScreenPoint16{});
  EXPECT_EQ(lastApiResult, 0);
  EXPECT_EQ(lost.animations[0].first, ScreenRect{});
  EXPECT_EQ(lost.animations[1].second, ScreenRect{}) << "both at the screen's top-left corner";
}

TEST_F(SettingsDialogTest, TheGradientsRunDarkLightDarkOnEachSurface) {
  dialog.Resize();
  std::vector<FakeView::Line> form, panel;
  for (const auto& line : view.lines) (line.surface == GradientSurface::Form ? form : panel).push_back(line);
  ASSERT_EQ(form.size(), 253u) << "rows 0 to H, both ends";
  ASSERT_EQ(panel.size(), 166u);
  EXPECT_EQ(form.front().r, 0);
  EXPECT_EQ(form.front().b, 30);
  EXPECT_EQ(form[126].r, 220);
  EXPECT_EQ(form[126].g, 220);
  EXPECT_EQ(form[126].b, 250);
  EXPECT_LE(form.back().r, 1);
  EXPECT_EQ(form.front().width, 479);
  EXPECT_EQ(panel.front().r, 30);
  EXPECT_EQ(panel.front().g, 30);
  EXPECT_EQ(panel[82].r, 250);
  EXPECT_EQ(panel[82].b, 250);
  for (std::size_t y = 1; y < 126; ++y) EXPECT_GE(form[y].r, form[y - 1].r) << "climbs to the middle";
}

}  // namespace
}  // namespace quorvel
