// The skinned button as a real window under Wine: its pixels against the skin pictures
// decoded from the program's resources, its caption's ink, real mouse and keyboard input
// on a form that holds the settings dialog's four buttons at their sizes, and no GDI
// object or handle left behind by painting and state changes.
#include "controls/win32/command.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "controls/win32/skin_resources.h"
#include "controls/win32/skins.h"
#include "forms/win32/application.h"
#include "forms/win32/canvas.h"
#include "forms/win32/form.h"
#include "support/image.h"
#include "support/win32/form_messages.h"
#include "support/win32/input.h"
#include "support/win32/pictures.h"
#include "support/win32/resource_count.h"

namespace quorvel::controls {
namespace {

using namespace std::chrono_literals;

// Messages go through the program's own loop step, so Tab reaches the form as it would.

struct ButtonPlace {
  const char* name;
  const char* caption;  // Shift-JIS bytes (this file is compiled into code page 932)
  int32_t left, top, width, height;
};

// The dialog's buttons at their sizes; the file button stands where it does inside the
// dialog's panel, here on the form itself.
constexpr ButtonPlace kPlaces[] = {
    {"Cmd_Can", "ｷｬﾝｾﾙ", 5940, 3000, 1035, 375},
    {"Cmd_Set", "設定", 4800, 3000, 1095, 375},
    {"Cmd_BGM", "...", 720, 1980, 435, 315},
    {"Cmd_Etc", "その他の作品", 2880, 3000, 1875, 375},
};

test::Image SkinImage(SkinPicture picture) {
  return test::ImageOfBitmap(SkinPictures::Shared().Picture(picture).Bitmap());
}

test::Rgb At(const forms::Canvas& canvas, int x, int y) {
  const COLORREF c = canvas.Pixel(x, y);
  return test::Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
}

std::string Text(test::Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A form like the dialog: the four buttons loaded from a stored form of caption and font.
class ButtonForm : public forms::FormEvents {
 public:
  forms::Form form;
  std::array<Command, 4> buttons;
  std::vector<std::string> clicks;

  ButtonForm() : form(Style(), *this), buttons{Command(form), Command(form), Command(form), Command(form)} {}

  static forms::FormStyle Style() {
    forms::FormStyle style;
    style.caption = "Command test form";
    style.clientWidthTwips = 7185;
    style.clientHeightTwips = 3780;
    style.backColour = RGB(40, 60, 80);
    return style;
  }

  void Open() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const ButtonPlace& place = kPlaces[i];
      MemoryPropertyBag stored{{"Caption", std::string(place.caption)}, {"Font", forms::JapaneseUiFont()}};
      buttons[i].Load(stored);
      buttons[i].Move(place.left, place.top, place.width, place.height);
      buttons[i].onClick = [this, i] { clicks.push_back(kPlaces[i].name); };
    }
    form.Show();
    SetWindowPos(form.Handle(), HWND_TOPMOST, 40, 40, 0, 0, SWP_NOSIZE);
    SetForegroundWindow(form.Handle());
    // The form gave the focus to its first button; every test starts with none focused
    // and the pointer away from the form.
    SetFocus(form.Handle());
    test::MoveMouseTo(GetSystemMetrics(SM_CXSCREEN) - 10, GetSystemMetrics(SM_CYSCREEN) - 10);
    test::PumpFormMessagesFor(200ms);
  }

  void OnLoad() override {
    for (Command& button : buttons) button.Initialize();
  }
};

// The face under the frame: GradientFill's rows between the top colour at row 0 and the
// bottom colour at the last row, which the rectangle leaves out.
uint8_t FaceChannel(uint16_t top, uint16_t bottom, int row, int lastRow) {
  return static_cast<uint8_t>(
      (static_cast<uint32_t>(top) * (lastRow - row) + static_cast<uint32_t>(bottom) * row) / lastRow / 256);
}

// Compares the canvas with the look that `picture` gives: the four corners pixel for
// pixel, the middle of every edge, and the face's rows in the expected variant.
void ExpectLook(const Command& button, SkinPicture picture, bool shadeOnTop) {
  SCOPED_TRACE(std::string("look ") + NameOf(picture));
  const forms::Canvas& canvas = *button.PersistentCanvas();
  const test::Image skin = SkinImage(picture);
  ASSERT_EQ(skin.width, 64);
  ASSERT_EQ(skin.height, 25);
  const int w = canvas.Width(), h = canvas.Height();
  int wrongCorners = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      wrongCorners += At(canvas, x, y) != skin.At(x, y);
      wrongCorners += At(canvas, w - 4 + x, y) != skin.At(60 + x, y);
      wrongCorners += At(canvas, x, h - 4 + y) != skin.At(x, 21 + y);
      wrongCorners += At(canvas, w - 4 + x, h - 4 + y) != skin.At(60 + x, 21 + y);
    }
  }
  EXPECT_EQ(wrongCorners, 0) << "corner pixels that differ from the picture";
  const auto expectPixel = [&](int x, int y, int skinX, int skinY, const char* where) {
    const test::Rgb seen = At(canvas, x, y), want = skin.At(skinX, skinY);
    EXPECT_TRUE(seen == want) << where << " at (" << x << ", " << y << "): " << Text(seen) << " instead of "
                              << Text(want);
  };
  for (int ring = 0; ring < 4; ++ring) {
    expectPixel(w / 2, ring, 32, ring, "top edge");
    expectPixel(w / 2, h - 1 - ring, 32, 24 - ring, "bottom edge");
    if (h == 25) {  // the vertical edges are unscaled only at the picture's height
      expectPixel(ring, 12, ring, 12, "left edge");
      expectPixel(w - 1 - ring, 12, 63 - ring, 12, "right edge");
    }
  }
  const Colour16 light = FaceColourFromText(kLightColourText), shade = FaceColourFromText(kShadeColourText);
  const Colour16 top = shadeOnTop ? shade : light, bottom = shadeOnTop ? light : shade;
  int wrongFace = 0;
  for (int y = 4; y < h - 4; ++y) {
    const test::Rgb seen = At(canvas, w / 2, y);
    const test::Rgb want{FaceChannel(top.red, bottom.red, y, h - 1),
                         FaceChannel(top.green, bottom.green, y, h - 1),
                         FaceChannel(top.blue, bottom.blue, y, h - 1)};
    if (seen != want) {
      ++wrongFace;
      ADD_FAILURE() << "face row " << y << ": " << Text(seen) << " instead of " << Text(want);
    }
  }
  EXPECT_EQ(wrongFace, 0);
}

TEST(CommandWindow, EachLookShowsItsPictureCornersExactlyAndItsFaceVariant) {
  ButtonForm test;
  test.Open();
  for (std::size_t i = 0; i < test.buttons.size(); ++i) {
    SCOPED_TRACE(kPlaces[i].name);
    Command& button = test.buttons[i];
    const RECT pixels = button.PixelBounds();
    ASSERT_NE(button.PersistentCanvas(), nullptr);
    EXPECT_EQ(button.PersistentCanvas()->Width(), pixels.right - pixels.left);
    EXPECT_EQ(button.PersistentCanvas()->Height(), pixels.bottom - pixels.top);

    ExpectLook(button, SkinPicture::Normal, false);
    button.Button().MouseMove();  // state 2
    ExpectLook(button, SkinPicture::HighLight, true);
    button.Button().MouseDown(1);
    ExpectLook(button, SkinPicture::Pressed, true);
    button.Button().MouseUp(1, true);
    ExpectLook(button, SkinPicture::Normal, true);  // state 2 keeps the shade face
    button.Button().LostFocus();                    // state 1
    button.Button().GotFocus();                     // state 3
    ExpectLook(button, SkinPicture::Selected, false);
    button.Button().MouseMove();  // state 4, entered from 3
    ExpectLook(button, SkinPicture::HighLightSelect, false);
    button.SetEnabled(false);
    ExpectLook(button, SkinPicture::Disable, false);
    button.SetEnabled(true);
    button.Button().LostFocus();
  }
}

// Pixels of the window that differ from its canvas: the caption's ink.
struct Ink {
  int inside = 0;
  int outside = 0;
};

Ink CaptionInk(const Command& button) {
  test::PumpFormMessagesFor(100ms);
  const test::Image shown = test::CaptureClient(button.Handle());
  const RECT caption = button.CaptionLabel().TextBounds();
  Ink ink;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (shown.At(x, y) == At(*button.PersistentCanvas(), x, y)) continue;
      const POINT p{x, y};
      (PtInRect(&caption, p) ? ink.inside : ink.outside)++;
    }
  }
  return ink;
}

TEST(CommandWindow, TheCaptionIsDrawnOnlyInsideItsRectangleEnabledOrNot) {
  ButtonForm test;
  test.Open();
  for (std::size_t i = 0; i < test.buttons.size(); ++i) {
    SCOPED_TRACE(kPlaces[i].name);
    Command& button = test.buttons[i];
    const RECT caption = button.CaptionLabel().PixelBounds();
    const RECT bounds = button.PixelBounds();
    // Caption top (H - 215) / 2 twips, full width, 195 twips high.
    const int32_t top = (kPlaces[i].height - 215) / 2;
    EXPECT_EQ(button.CaptionLabel().Top(), top);
    EXPECT_EQ(button.CaptionLabel().Width(), kPlaces[i].width);
    EXPECT_EQ(button.CaptionLabel().Height(), 195);
    EXPECT_EQ(caption.right - caption.left, bounds.right - bounds.left);

    const Ink enabled = CaptionInk(button);
    EXPECT_GE(enabled.inside, 3) << "the caption is drawn (\"...\": three dots at the least)";
    EXPECT_EQ(enabled.outside, 0) << "no ink outside the caption's rectangle";
    button.SetEnabled(false);
    const Ink disabled = CaptionInk(button);
    EXPECT_GE(disabled.inside, 3) << "the disabled caption is drawn too";
    EXPECT_EQ(disabled.outside, 0);
    button.SetEnabled(true);
  }
}

TEST(CommandWindow, ATransparentBackgroundShowsTheFormBeneathAndKeepsTheCaption) {
  ButtonForm test;
  test.Open();
  Command& button = test.buttons[3];
  button.Button().SetBackgroundStyle(0);
  test::PumpFormMessagesFor(100ms);
  const test::Image shown = test::CaptureClient(button.Handle());
  int formColour = 0;
  for (const test::Rgb& c : shown.pixels) formColour += c == test::Rgb{40, 60, 80};
  EXPECT_GT(formColour, static_cast<int>(shown.pixels.size()) * 3 / 4) << "the form's colour shows through";
  EXPECT_LT(formColour, static_cast<int>(shown.pixels.size())) << "the caption stays";
  button.Button().SetBackgroundStyle(255);
  test::PumpFormMessagesFor(100ms);
  EXPECT_TRUE(test::CaptureClient(button.Handle()).At(0, 0) == At(*button.PersistentCanvas(), 0, 0));
}

TEST(CommandWindow, SizesBeyond16BitTwipsAreClamped) {
  ButtonForm test;
  test.Open();
  test.buttons[0].Move(0, 0, 40000, 375);
  EXPECT_EQ(test.buttons[0].Width(), 32767);
  EXPECT_EQ(test.buttons[0].Height(), 375);
}

// ---- Real input -------------------------------------------------------------------------

POINT EmptyPartOf(const forms::Form& form) {
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  return POINT{r.left + 30, r.top + 60};
}

void PointTo(POINT p) {
  test::MoveMouseTo(p.x, p.y);
  test::PumpFormMessagesFor(60ms);
}

void Click(DWORD down, DWORD up) {
  test::MouseButton(down);
  test::PumpFormMessagesFor(40ms);
  test::MouseButton(up);
  test::PumpFormMessagesFor(60ms);
}

TEST(CommandInput, HoverPressReleaseAndTabAsTheUserDoesThem) {
  ButtonForm test;
  test.Open();
  Command& set = test.buttons[1];
  Command& file = test.buttons[2];
  PointTo(EmptyPartOf(test.form));
  ASSERT_EQ(set.Button().ButtonState(), 1);

  PointTo(test::CentreOf(set.Handle()));
  EXPECT_EQ(set.Button().ButtonState(), 2) << "hovered";
  test::MouseButton(MOUSEEVENTF_LEFTDOWN);
  test::PumpFormMessagesFor(60ms);
  EXPECT_EQ(set.Button().ButtonState(), 4) << "the press gave the focus";
  EXPECT_TRUE(set.Button().MouseHeld());
  EXPECT_TRUE(test.clicks.empty()) << "no Click before the release";
  test::MouseButton(MOUSEEVENTF_LEFTUP);
  test::PumpFormMessagesFor(60ms);
  EXPECT_EQ(test.clicks, (std::vector<std::string>{"Cmd_Set"}));
  EXPECT_EQ(GetFocus(), set.Handle());

  test::PressKey(VK_TAB);
  test::ReleaseKey(VK_TAB);
  test::PumpFormMessagesFor(60ms);
  EXPECT_EQ(GetFocus(), file.Handle()) << "Tab moves on in the walk order";
  EXPECT_EQ(set.Button().ButtonState(), 1);
  EXPECT_EQ(file.Button().ButtonState(), 3);
  test::PressKey(VK_SHIFT);
  test::PressKey(VK_TAB);
  test::ReleaseKey(VK_TAB);
  test::ReleaseKey(VK_SHIFT);
  test::PumpFormMessagesFor(60ms);
  EXPECT_EQ(GetFocus(), set.Handle()) << "Shift+Tab goes back";
  test::PressKey(VK_SPACE);
  test::ReleaseKey(VK_SPACE);
  test::PressKey(VK_RETURN);
  test::ReleaseKey(VK_RETURN);
  test::PumpFormMessagesFor(60ms);
  EXPECT_EQ(test.clicks.size(), 1u) << "keys never press the button";
}

TEST(CommandInput, TheHoverLookLeavesWithinATickOfThePointerLeaving) {
  ButtonForm test;
  test.Open();
  Command& other = test.buttons[3];
  PointTo(test::CentreOf(other.Handle()));
  ASSERT_EQ(other.Button().ButtonState(), 2);
  test::MoveMouseTo(EmptyPartOf(test.form).x, EmptyPartOf(test.form).y);
  const auto left = std::chrono::steady_clock::now();
  ASSERT_TRUE(test::PumpFormMessagesUntil([&] { return other.Button().ButtonState() == 1; }, 2s));
  const auto took = std::chrono::steady_clock::now() - left;
  // One 100 ms period, with room for a slow machine; the figure is printed for people.
  EXPECT_LT(took, 400ms);
  std::printf("hover left after %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

TEST(CommandInput, DraggingOffPastATickCancelsButOtherButtonsStillClick) {
  ButtonForm test;
  test.Open();
  Command& cancel = test.buttons[0];
  PointTo(test::CentreOf(cancel.Handle()));
  test::MouseButton(MOUSEEVENTF_LEFTDOWN);
  test::PumpFormMessagesFor(60ms);
  PointTo(EmptyPartOf(test.form));
  test::PumpFormMessagesFor(250ms);  // at least one tick sees the pointer outside
  EXPECT_EQ(cancel.Button().ButtonState(), 3);
  test::MouseButton(MOUSEEVENTF_LEFTUP);
  test::PumpFormMessagesFor(60ms);
  EXPECT_TRUE(test.clicks.empty()) << "released outside after a tick: no Click";

  Command& other = test.buttons[3];
  PointTo(test::CentreOf(other.Handle()));
  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  Click(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
  EXPECT_EQ(test.clicks, (std::vector<std::string>{"Cmd_Etc", "Cmd_Etc"}));
  EXPECT_EQ(other.Button().ButtonState(), 2) << "other buttons take no focus";
}

TEST(CommandInput, ADisabledButtonNeverClicksYetTakesTheFocus) {
  ButtonForm test;
  test.Open();
  Command& file = test.buttons[2];
  file.SetEnabled(false);
  PointTo(test::CentreOf(file.Handle()));
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  EXPECT_TRUE(test.clicks.empty());
  EXPECT_EQ(GetFocus(), file.Handle()) << "its window is not disabled";
  ExpectLook(file, SkinPicture::Disable, false);
}

// ---- Resources ---------------------------------------------------------------------------

TEST(CommandResources, RepaintsAndStateChangesLeaveNoGdiObjectOrHandleBehind) {
  ButtonForm test;
  test.Open();
  Command& button = test.buttons[3];
  const auto work = [&](int repaints, int changes) {
    for (int i = 0; i < repaints; ++i) {
      button.Button().ReadBackgroundStyle();  // reading it repaints the whole button
      RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    for (int i = 0; i < changes; ++i) {
      if (i % 4 == 0) button.Button().MouseMove();
      if (i % 4 == 1) button.Button().GotFocus();
      if (i % 4 == 2) button.SetEnabled(i % 8 == 2);
      if (i % 4 == 3) button.Button().LostFocus();
    }
    button.SetEnabled(true);
    test::PumpFormMessagesFor(50ms);
  };
  work(20, 20);  // shared objects are made on first use
  const int gdiBefore = test::LiveGdiObjects(), handlesBefore = test::OpenHandles();
  work(10000, 1000);
  EXPECT_EQ(test::LiveGdiObjects(), gdiBefore);
  // Wine opens a few handles of its own now and then (its display and server threads); a
  // leak of ours would be one a repaint or a change, thousands here.
  EXPECT_LE(test::OpenHandles(), handlesBefore + 4);
  std::printf("GDI objects %d, handles %d, before and after\n", gdiBefore, handlesBefore);
}

}  // namespace
}  // namespace quorvel::controls
