// The skinned button's behaviour without a window: scenarios of mouse, focus and timer
// events, its properties and its stored properties. Paints are logged as picture and
// face variant ("HighLight/shade"), see fake_command_platform.h.
#include "controls/command_button.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/controls/fake_command_platform.h"

namespace quorvel::controls {
namespace {

using Log = std::vector<std::string>;
using test::FakeCommandPlatform;

enum class Start {
  Initialized,    // loaded from the dialog's stored form, then Initialize: state 1
  NotInitialized  // loaded, but Initialize not called yet: state 0
};

// Steps, as words: move, ldown, lup, rdown, rup, mdown, mup, focus, blur, tick-out
// (a timer tick with the pointer outside), tick-in, enable, disable, resize. A release
// is over the button; with "-off" (lup-off) it is released off the button.
void Apply(CommandButton& button, FakeCommandPlatform& platform, const std::string& steps) {
  std::istringstream words(steps);
  for (std::string step; words >> step;) {
    if (step == "move") button.MouseMove();
    else if (step == "ldown") button.MouseDown(1);
    else if (step == "lup" || step == "lup-off") button.MouseUp(1, step == "lup");
    else if (step == "rdown") button.MouseDown(2);
    else if (step == "rup" || step == "rup-off") button.MouseUp(2, step == "rup");
    else if (step == "mdown") button.MouseDown(4);
    else if (step == "mup" || step == "mup-off") button.MouseUp(4, step == "mup");
    else if (step == "focus") button.GotFocus();
    else if (step == "blur") button.LostFocus();
    else if (step == "tick-out" || step == "tick-in") {
      platform.pointerOver = step == "tick-in";
      button.TimerTick();
    } else if (step == "enable") button.SetEnabled(true);
    else if (step == "disable") button.SetEnabled(false);
    else if (step == "resize") button.Resize();
    else ADD_FAILURE() << "unknown step " << step;
  }
}

struct Scenario {
  const char* name;
  Start start;
  const char* steps;
  Log expected;
  int finalState;
};

// A button as the dialog holds it, fresh for each case.
struct DialogButton {
  FakeCommandPlatform platform;
  CommandButton button{platform};

  explicit DialogButton(Start start) {
    MemoryPropertyBag dialogStoredForm{{"Caption", std::string("OK")}};
    button.ReadProperties(dialogStoredForm, forms::JapaneseUiFont());
    if (start == Start::Initialized) button.Initialize();
    platform.TakeLog();
  }
};

class CommandScenario : public ::testing::Test {
 protected:
  FakeCommandPlatform platform;
  CommandButton button{platform};

  void StartAs(Start start) {
    MemoryPropertyBag dialogStoredForm{{"Caption", std::string("OK")}};
    button.ReadProperties(dialogStoredForm, forms::JapaneseUiFont());
    if (start == Start::Initialized) button.Initialize();
    platform.TakeLog();
  }
};

TEST_F(CommandScenario, HoverFocusPressAndReleaseAsTheUserCombinesThem) {
  const Scenario scenarios[] = {
      {"a click on a hovered, unfocused button: focus before the press",
       Start::Initialized,
       "move focus ldown lup",
       {"HighLight/shade", "Pressed/shade", "Pressed/shade", "HighLightSelect/shade", "Click"},
       4},
      {"the same click with the press before the focus",
       Start::Initialized,
       "move ldown focus lup",
       {"HighLight/shade", "Pressed/shade", "Pressed/shade", "HighLightSelect/shade", "Click"},
       4},
      {"Tab onto a hovered button shows Pressed until the pointer leaves",
       Start::Initialized,
       "move focus move tick-in tick-out",
       {"HighLight/shade", "Pressed/shade", "Selected/light"},
       3},
      {"Tab onto a hovered button, then the focus moves on",
       Start::Initialized,
       "move focus blur",
       {"HighLight/shade", "Pressed/shade", "Normal/light"},
       1},
      {"press, drag off, a tick sees it, release there: no Click",
       Start::Initialized,
       "move focus ldown tick-out lup-off",
       {"HighLight/shade", "Pressed/shade", "Pressed/shade", "Selected/light"},
       3},
      {"press, drag off, release before the next tick: no Click, the pressed look goes",
       Start::Initialized,
       "move focus ldown move lup-off",  // the held button still gets the moves off it
       {"HighLight/shade", "Pressed/shade", "Pressed/shade", "Selected/light"},
       3},
      {"the same drag off on a button that the press did not focus",
       Start::Initialized,
       "move ldown move lup-off",
       {"HighLight/shade", "Pressed/shade", "Normal/light"},
       1},
      {"right and middle buttons dragged off: no Click",
       Start::Initialized,
       "move rdown rup-off move mdown mup-off",
       {"HighLight/shade", "Normal/light", "HighLight/shade", "Normal/light"},
       1},
      {"before Initialize, a press released off it: no Click, the pressed look goes",
       Start::NotInitialized,
       "ldown lup-off",
       {"Pressed/light", "Normal/light"},
       0},
      {"drag off and back while held: Selected stays, no Click, the next move lights it",
       Start::Initialized,
       "move focus ldown tick-out move move lup move",
       {"HighLight/shade", "Pressed/shade", "Pressed/shade", "Selected/light", "HighLightSelect/light"},
       4},
      {"right and middle buttons: no pressed look, their release clicks",
       Start::Initialized,
       "move rdown rup mdown mup",
       {"HighLight/shade", "Click", "Click"},
       2},
      {"right and middle releases on a focused button raise nothing",
       Start::Initialized,
       "focus rdown rup mdown mup",
       {"Selected/light"},
       3},
      {"a left release in state 2 paints Normal, clicks and keeps the state",
       Start::Initialized,
       "move ldown lup move tick-in",
       {"HighLight/shade", "Pressed/shade", "Normal/shade", "Click"},
       2},
      {"state 4 entered from 3 keeps the light face",
       Start::Initialized,
       "focus move",
       {"Selected/light", "HighLightSelect/light"},
       4},
      {"a disabled button ignores mouse, focus and timer, and never clicks",
       Start::Initialized,
       "disable move ldown lup rup focus tick-out blur",
       {"Report(Enabled)", "Disable/light"},
       1},
      {"Enabled off and on while hovered: Disable, Normal, no hover until it left",
       Start::Initialized,
       "move disable enable move tick-out move",
       {"HighLight/shade", "Report(Enabled)", "Disable/shade", "Report(Enabled)", "Normal/shade",
        "Normal/light", "HighLight/shade"},
       2},
      {"a resize repaints Normal whatever the state",
       Start::Initialized,
       "move focus resize",
       {"HighLight/shade", "Pressed/shade", "Normal/shade"},
       4},
      {"before Initialize: no hover, the release still clicks",
       Start::NotInitialized,
       "move tick-out ldown lup",
       {"Pressed/light", "Click"},
       0},
      {"before Initialize: focus and its loss",
       Start::NotInitialized,
       "focus blur",
       {"Selected/light", "Normal/light"},
       1},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    DialogButton b(s.start);
    Apply(b.button, b.platform, s.steps);
    EXPECT_EQ(b.platform.log, s.expected);
    EXPECT_EQ(b.button.ButtonState(), s.finalState);
  }
}

// A release whose press the button never saw: a double-click whose first press closed a
// window above the button, a press on the form or on another window. It never clicks and
// never shows the pressed look; it only tells where the pointer is.
TEST(CommandReleases, AReleaseWithoutItsPressOnlyMovesTheHover) {
  const struct {
    const char* name;
    Start start;
    const char* toState;
    int over, off;         // the state after a release over the button, and off it
    const char* overLook;  // what the release over it paints, if anything
    const char* offLook;
  } states[] = {
      {"state 0", Start::NotInitialized, "", 0, 0, nullptr, nullptr},
      {"state 1", Start::Initialized, "", 2, 1, "HighLight/shade", nullptr},
      {"state 2", Start::Initialized, "move", 2, 1, nullptr, "Normal/light"},
      {"state 3", Start::Initialized, "focus", 4, 3, "HighLightSelect/light", nullptr},
      {"state 4, focused by Tab while hovered", Start::Initialized, "move focus", 4, 3, nullptr,
       "Selected/light"},
  };
  for (const auto& s : states) {
    for (const char* release : {"lup", "rup", "mup"}) {
      for (const bool over : {true, false}) {
        SCOPED_TRACE(std::string(s.name) + ", " + release + (over ? " over it" : " off it"));
        DialogButton b(s.start);
        Apply(b.button, b.platform, s.toState);
        b.platform.TakeLog();
        Apply(b.button, b.platform, std::string(release) + (over ? "" : "-off"));
        const char* look = over ? s.overLook : s.offLook;
        EXPECT_EQ(b.platform.log, look ? Log{look} : Log{});
        EXPECT_EQ(b.button.ButtonState(), over ? s.over : s.off);
      }
    }
  }
}

TEST_F(CommandScenario, InitializeStartsTheTimerAndDrawsNothing) {
  MemoryPropertyBag empty;
  button.ReadProperties(empty, forms::JapaneseUiFont());
  platform.TakeLog();
  button.Initialize();
  EXPECT_EQ(platform.log, (Log{"StartTimer(100)"}));
  EXPECT_EQ(button.ButtonState(), 1);
}

TEST_F(CommandScenario, MouseHeldFollowsTheLeftButtonOnly) {
  StartAs(Start::Initialized);
  Apply(button, platform, "rdown");
  EXPECT_FALSE(button.MouseHeld());
  Apply(button, platform, "ldown");
  EXPECT_TRUE(button.MouseHeld());
  Apply(button, platform, "rup");
  EXPECT_TRUE(button.MouseHeld()) << "only the left release clears it";
  Apply(button, platform, "lup");
  EXPECT_FALSE(button.MouseHeld());
}

TEST_F(CommandScenario, CaptionAndFontChangesRedrawTheCaptionAloneNotTheFrame) {
  StartAs(Start::Initialized);
  const int redraws = platform.captionRedraws;
  button.SetCaption("ｷｬﾝｾﾙ");
  forms::FontDescription bold = forms::JapaneseUiFont();
  bold.weight = 700;
  button.SetFont(bold);
  EXPECT_EQ(platform.log, (Log{"Report(Caption)", "Report(Font)"}));
  EXPECT_EQ(platform.captionRedraws, redraws + 2);
  EXPECT_EQ(button.Caption(), "ｷｬﾝｾﾙ");
  EXPECT_EQ(button.Font(), bold);
}

TEST(CommandProperties, FontColourTakesOnlyColourNumbersAndReportsOnlyWhatItTook) {
  const struct {
    uint32_t colour;
    bool taken;
  } cases[] = {
      {0x0000FF, true},    {0xFFFFFF, true},    {0x80000012, true},  {0x80000018, true},
      {0x80000019, false}, {0x01000000, false}, {0xFFFFFFFF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    FakeCommandPlatform platform;
    CommandButton button(platform);
    MemoryPropertyBag empty;
    button.ReadProperties(empty, forms::JapaneseUiFont());
    platform.TakeLog();
    button.SetFontColour(c.colour);
    EXPECT_EQ(button.CaptionElementState().colour, c.taken ? c.colour : 0u);
    const Log expected = c.taken ? Log{"Normal/light", "Report(FontColour)"} : Log{"Normal/light"};
    EXPECT_EQ(platform.log, expected);
  }
}

TEST(CommandProperties, ANewControlTurnsItselfOnWhenEnabledIsFirstRead) {
  FakeCommandPlatform platform;
  CommandButton button(platform);
  EXPECT_FALSE(button.EnabledField());
  EXPECT_EQ(button.FirstRun(), 0);
  EXPECT_TRUE(button.ReadEnabled());
  EXPECT_EQ(button.FirstRun(), 1);
  // RefreshNormal found the control off and drew nothing; ApplyEnabled drew Normal.
  EXPECT_EQ(platform.log, (Log{"Normal/light"}));
  EXPECT_TRUE(button.CaptionElementState().enabled);
}

TEST(CommandProperties, AStoredFirstRunOfZeroKeepsTheCaptionBlackUntilEnabledIsRead) {
  FakeCommandPlatform platform;
  CommandButton button(platform);
  MemoryPropertyBag stored{{"FirstRun", std::string("0")}, {"FontColour", int64_t{255}}};
  button.ReadProperties(stored, forms::JapaneseUiFont());
  EXPECT_EQ(button.CaptionElementState().colour, 0u) << "the loading ends with RefreshNormal";
  button.SetFontColour(255);
  EXPECT_EQ(button.CaptionElementState().colour, 0u) << "every RefreshNormal blackens it";
  EXPECT_EQ(button.ReadFontColour(), 0u);
  button.ReadEnabled();
  button.SetFontColour(255);
  EXPECT_EQ(button.CaptionElementState().colour, 255u) << "after the first reading of Enabled";
  EXPECT_EQ(button.ReadFontColour(), 255u);
}

TEST(CommandProperties, VisibleIsTheBackgroundStyle) {
  FakeCommandPlatform platform;
  CommandButton button(platform);
  MemoryPropertyBag empty;
  button.ReadProperties(empty, forms::JapaneseUiFont());
  platform.TakeLog();
  EXPECT_EQ(button.ReadBackgroundStyle(), 255);
  EXPECT_EQ(platform.TakeLog(), (Log{"Normal/light"})) << "reading it while opaque repaints";
  button.SetBackgroundStyle(0);
  EXPECT_EQ(platform.TakeLog(), (Log{"Report(Visible)"}));
  EXPECT_FALSE(button.Opaque());
  EXPECT_EQ(button.ReadBackgroundStyle(), 0);
  EXPECT_TRUE(platform.TakeLog().empty()) << "reading it while transparent does not";
  button.SetBackgroundStyle(7);
  EXPECT_EQ(platform.TakeLog(), (Log{"Normal/light", "Report(Visible)"}));
  EXPECT_TRUE(button.Opaque());
}

// A bag that also remembers the order of the reads.
class RecordingBag : public MemoryPropertyBag {
 public:
  using MemoryPropertyBag::MemoryPropertyBag;
  Log reads;
  std::optional<PropertyValue> Read(const std::string& key) override {
    reads.push_back(key);
    return MemoryPropertyBag::Read(key);
  }
};

TEST(CommandStoredProperties, ReadAndWrittenInTheirOrdersAndDefaultsAreNotStored) {
  FakeCommandPlatform platform;
  CommandButton button(platform);
  RecordingBag bag;
  button.ReadProperties(bag, forms::JapaneseUiFont());
  EXPECT_EQ(bag.reads, (Log{"Enabled", "Caption", "Font", "FirstRun", "FontColour", "Visible"}));
  EXPECT_TRUE(button.EnabledField());
  EXPECT_EQ(button.FirstRun(), 1);
  EXPECT_EQ(button.Caption(), kDefaultCaption);
  EXPECT_TRUE(button.Opaque());
  EXPECT_EQ(platform.TakeLog(), (Log{"Normal/light"})) << "reading ends with RefreshNormal";

  RecordingBag untouched;
  button.WriteProperties(untouched, forms::JapaneseUiFont());
  EXPECT_TRUE(untouched.WrittenKeys().empty()) << "every value equals its default";

  button.SetEnabled(false);
  button.SetCaption("設定");
  forms::FontDescription other = forms::JapaneseUiFont();
  other.sizePoints = 12;
  button.SetFont(other);
  button.SetBackgroundStyle(0);
  RecordingBag written;
  button.WriteProperties(written, forms::JapaneseUiFont());
  EXPECT_EQ(written.WrittenKeys(), (Log{"Enabled", "Caption", "Font", "Visible"}));

  FakeCommandPlatform otherPlatform;
  CommandButton loaded(otherPlatform);
  loaded.ReadProperties(written, forms::JapaneseUiFont());
  EXPECT_FALSE(loaded.EnabledField());
  EXPECT_EQ(loaded.Caption(), "設定");
  EXPECT_EQ(loaded.Font(), other);
  EXPECT_FALSE(loaded.Opaque());
}

TEST(CommandStoredProperties, TheDefaultCaptionSurvivesASaveAndALoad) {
  for (const std::string& caption : {std::string(kDefaultCaption), std::string("Command1"), std::string()}) {
    SCOPED_TRACE("caption \"" + caption + "\"");
    FakeCommandPlatform platform;
    CommandButton saved(platform);
    MemoryPropertyBag empty;
    saved.ReadProperties(empty, forms::JapaneseUiFont());
    saved.SetCaption(caption);
    MemoryPropertyBag bag;
    saved.WriteProperties(bag, forms::JapaneseUiFont());
    CommandButton loaded(platform);
    loaded.ReadProperties(bag, forms::JapaneseUiFont());
    EXPECT_EQ(loaded.Caption(), caption);
  }
}

TEST(CommandStoredProperties, NumbersAndNumericTextsCompareAndConvertAlike) {
  const struct {
    const char* name;
    MemoryPropertyBag stored;
    bool enabled;
    int firstRun;
    uint32_t colour;
    bool opaque;
  } cases[] = {
      {"texts for numbers",
       {{"FirstRun", std::string("1")}, {"Visible", std::string("0")}},
       true,
       1,
       0,
       false},
      {"numbers for texts",
       {{"FirstRun", int64_t{1}}, {"Visible", int64_t{1}}, {"FontColour", int64_t{0xFF}}},
       true,
       1,
       0xFF,
       true},
      {"Boolean as a number and as a word", {{"Enabled", int64_t{0}}, {"Caption", true}}, false, 1, 0, true},
      {"values that do not convert leave the fields",
       {{"Enabled", std::string("perhaps")},
        {"FirstRun", int64_t{300}},
        {"FontColour", std::string("red")},
        {"Visible", int64_t{70000}},
        {"Font", std::string("MS Gothic")}},
       true,
       1,
       0,
       true},
      {"a colour that is no colour number, and a style that is no style",
       {{"FontColour", int64_t{0x1000000}}, {"Visible", int64_t{2}}},
       true,
       1,
       0,
       true},
      {"a system colour in its signed 32-bit form",
       {{"FontColour", int64_t{-2147483648LL + 0x12}}},
       true,
       1,
       0x80000012,
       true},
      {"the same as a text", {{"FontColour", std::string("-2147483630")}}, true, 1, 0x80000012, true},
      {"the same stored unsigned, as earlier saves did",
       {{"FontColour", int64_t{0x80000012}}},
       true,
       1,
       0x80000012,
       true},
      {"beyond 32 bits either way", {{"FontColour", int64_t{0x180000012}}}, true, 1, 0, true},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    FakeCommandPlatform platform;
    CommandButton button(platform);
    // A control that was loaded before: FirstRun 1 and enabled, so a failed conversion
    // shows as the value kept.
    MemoryPropertyBag first;
    button.ReadProperties(first, forms::JapaneseUiFont());
    button.ReadProperties(c.stored, forms::JapaneseUiFont());
    EXPECT_EQ(button.EnabledField(), c.enabled);
    EXPECT_EQ(button.FirstRun(), c.firstRun);
    EXPECT_EQ(button.CaptionElementState().colour, c.colour);
    EXPECT_EQ(button.Opaque(), c.opaque);
  }
  EXPECT_TRUE(SameValue(std::string("1"), int64_t{1}));
  EXPECT_TRUE(SameValue(int64_t{0}, std::string(" 0")));
  EXPECT_FALSE(SameValue(std::string("1"), true)) << "True is -1";
  EXPECT_FALSE(SameValue(std::string("x"), int64_t{0}));
}

TEST(CommandStoredProperties, EveryColourNumberSurvivesASaveAndALoad) {
  for (const uint32_t colour : {0x000000FFu, 0x00FFFFFFu, 0x80000000u, 0x80000012u, 0x80000018u}) {
    SCOPED_TRACE(colour);
    FakeCommandPlatform platform;
    CommandButton saved(platform);
    MemoryPropertyBag empty;
    saved.ReadProperties(empty, forms::JapaneseUiFont());
    saved.SetFontColour(colour);
    MemoryPropertyBag bag;
    saved.WriteProperties(bag, forms::JapaneseUiFont());
    CommandButton loaded(platform);
    loaded.ReadProperties(bag, forms::JapaneseUiFont());
    EXPECT_EQ(loaded.CaptionElementState().colour, colour);
  }
}

TEST(CommandStoredProperties, TheDialogsStoredFormLoadsEnabledBlackAndOpaque) {
  FakeCommandPlatform platform;
  CommandButton button(platform);
  forms::FontDescription font = forms::JapaneseUiFont();
  MemoryPropertyBag dialogStoredForm{{"Caption", std::string("設定")}, {"Font", font}};
  button.ReadProperties(dialogStoredForm, forms::FontDescription{});
  EXPECT_TRUE(button.EnabledField());
  EXPECT_EQ(button.FirstRun(), 1);
  EXPECT_EQ(button.CaptionElementState().colour, 0u);
  EXPECT_TRUE(button.Opaque());
  EXPECT_EQ(button.Font(), font);
  EXPECT_EQ(button.Caption(), "設定");
}

}  // namespace
}  // namespace quorvel::controls
