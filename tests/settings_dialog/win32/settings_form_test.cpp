// The settings dialog's pictures, read in this process from its windows' DCs: the form's
// and the panel's gradients, the option markers, and the captions in the Japanese font.
// ctest runs this program at 96 dpi and again at 144 dpi; the expectations follow the
// screen's density, and each run keeps its pictures as artefacts.
#include "settings_dialog/win32/settings_form.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/win32/application.h"
#include "forms/win32/canvas.h"
#include "forms/win32/gdi_cache.h"
#include "settings/win32/profile_settings_platform.h"
#include "settings_dialog/win32/dialog_resources.h"
#include "support/image.h"
#include "support/win32/form_messages.h"
#include "support/win32/pictures.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

struct Twips {
  int32_t left, top, width, height;
};

RECT PixelsOf(const Twips& t) {
  const forms::TwipsScale s = forms::ScreenTwips();
  return RECT{s.TwipsToPixelsX(t.left), s.TwipsToPixelsY(t.top), s.TwipsToPixelsX(t.left + t.width),
              s.TwipsToPixelsY(t.top + t.height)};
}

std::string Text(test::Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class SettingsFormTest : public ::testing::Test {
 protected:
  int32_t lastApiResult = 0;
  Win32SettingsPlatform store{lastApiResult};
  BgmSettings settings{1, 3, ""};
  ScreenPoint16 anchor;
  SettingsForm dialog{store, settings, anchor, lastApiResult};
  const int dpi = forms::ScreenDotsPerInch();

  void SetUp() override {
    dialog.DialogForm().Show();
    test::PumpFormMessagesFor(300ms);
  }
  void TearDown() override { dialog.DialogForm().Unload(); }
  std::string ArtifactName(const char* what) const {
    return std::string("settings-dialog-") + what + "-" + std::to_string(dpi) + "dpi.png";
  }
};

TEST_F(SettingsFormTest, TheWindowIsAFixedDialogOfItsTwipsSizeWithItsOwnIcon) {
  const HWND window = dialog.DialogForm().Handle();
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "<Quorvel>");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_NE(style & WS_SYSMENU, 0) << "system menu and close box";
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0) << "fixed, no minimise or maximise";
  RECT client{};
  GetClientRect(window, &client);
  const RECT expected = PixelsOf({0, 0, 7185, 3780});
  EXPECT_EQ(client.right, expected.right);
  EXPECT_EQ(client.bottom, expected.bottom);
  EXPECT_NE(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageA(window, WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(SettingsFormTest, TabWalksPanelRepeatBoxFileButtonThenSaveCancelAndOtherWorks) {
  // Mode 1: the repeat box is on; the file button is off, yet takes the focus.
  const HWND dialogWindow = dialog.DialogForm().Handle();
  std::vector<std::string> visited;
  for (int i = 0; i < 7; ++i) {
    HWND focus = GetFocus();
    char kind[64] = {};
    GetClassNameA(focus, kind, sizeof kind);
    std::string name = kind;
    if (name == "Edit") name = "ComboBox";  // the combo box's edit part holds its focus
    if (name == "QuorvelCommand") {
      RECT r{};
      GetWindowRect(focus, &r);
      name += "@" + std::to_string(r.right - r.left);
    }
    visited.push_back(name);
    MSG tab{focus, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    ASSERT_TRUE(forms::PreTranslateMessage(tab));
    test::PumpFormMessagesFor(30ms);
  }
  const forms::TwipsScale s = forms::ScreenTwips();
  const auto button = [&](int32_t widthTwips) {
    return "QuorvelCommand@" + std::to_string(s.TwipsToPixelsX(widthTwips));
  };
  EXPECT_EQ(visited, (std::vector<std::string>{"QuorvelPictureBox", "ComboBox", button(435), button(1095),
                                               button(1035), button(1875), "QuorvelPictureBox"}));
  EXPECT_TRUE(IsChild(dialogWindow, GetFocus()));
}

TEST_F(SettingsFormTest, TheFormAndThePanelShadeDarkLightDark) {
  const test::Image form = test::CaptureClient(dialog.DialogForm().Handle());
  const test::Image panel = test::CaptureClient(dialog.Panel().Handle());
  test::SaveArtifact(form, ArtifactName("form"));
  const auto row = [](const test::Image& image, int y) { return image.At(image.width - 3, y); };
  // The form: blue 30 over black at top and bottom, red 220, green 220, blue 250 midway.
  const int h = form.height;
  EXPECT_EQ(Text(row(form, 0)), Text({0, 0, 30}));
  EXPECT_EQ(Text(row(form, h / 2)), Text({220, 220, 250}));
  const test::Rgb bottom = row(form, h - 1);
  EXPECT_LE(bottom.r, 6) << Text(bottom);
  EXPECT_EQ(bottom.b, bottom.r + 30) << Text(bottom);
  for (int y = 1; y <= h / 2; ++y) EXPECT_GE(row(form, y).r, row(form, y - 1).r) << "row " << y;
  // The panel: grey 30 at top and bottom, 250 midway.
  const int ph = panel.height;
  EXPECT_EQ(Text(row(panel, 0)), Text({30, 30, 30}));
  EXPECT_EQ(Text(row(panel, ph / 2)), Text({250, 250, 250}));
  EXPECT_LE(row(panel, ph - 1).r, 36);
}

TEST_F(SettingsFormTest, OneMarkerShowsTheOnPictureAndTheOthersTheOffPicture) {
  const test::Image panel = test::CaptureClient(dialog.Panel().Handle());
  const forms::Picture on = forms::Picture::FromBitmapResource(QUORVEL_MARKER_ON);
  const forms::Picture off = forms::Picture::FromBitmapResource(QUORVEL_MARKER_OFF);
  const test::Image onPixels = test::ImageOfBitmap(on.Bitmap());
  const test::Image offPixels = test::ImageOfBitmap(off.Bitmap());
  ASSERT_EQ(onPixels.width, 12);
  ASSERT_EQ(onPixels.height, 12);
  const Twips markers[] = {{300, 1140, 195, 195}, {300, 840, 195, 195}, {300, 1440, 195, 195}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("Img_BGM(" + std::to_string(i) + ")");
    const RECT at = PixelsOf(markers[i]);
    const test::Image& expected = i == settings.BgmMode ? onPixels : offPixels;
    int differing = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        const test::Rgb seen = panel.At(at.left + x, at.top + y), want = expected.At(x, y);
        differing += seen.r != want.r || seen.g != want.g || seen.b != want.b;
      }
    EXPECT_EQ(differing, 0) << "the marker shows its picture unscaled at its place";
  }
}

TEST_F(SettingsFormTest, CaptionsAreDrawnInTheJapaneseFontInsideTheirLabels) {
  // The font has the captions' characters: no fallback to a Latin face's boxes.
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, forms::SharedFont(forms::JapaneseUiFont()));
  const wchar_t captions[] = L"無し音楽ＣＤ曲目をﾘﾋﾟｰﾄ";
  WORD glyphs[32] = {};
  const int count = static_cast<int>(wcslen(captions));
  GetGlyphIndicesW(dc, captions, count, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  DeleteDC(dc);
  for (int i = 0; i < count; ++i) EXPECT_NE(glyphs[i], 0xFFFF) << "character " << i;
  EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);

  const test::Image panel = test::CaptureClient(dialog.Panel().Handle());
  test::SaveArtifact(panel, ArtifactName("panel"));
  const forms::Canvas& canvas = *dialog.Panel().PersistentCanvas();
  const struct {
    const char* name;
    Twips bounds;
  } labels[] = {{"lbl(15) BGM", {300, 360, 1665, 195}},
                {"lbl_BGM(1)", {540, 840, 645, 195}},
                {"lbl_BGM(0)", {540, 1140, 345, 195}},
                {"lbl_BGM(2)", {540, 1440, 900, 195}}};
  for (const auto& label : labels) {
    SCOPED_TRACE(label.name);
    const RECT r = PixelsOf(label.bounds);
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF under = canvas.Pixel(x, y);
        const test::Rgb seen = panel.At(x, y);
        ink += seen.r != GetRValue(under) || seen.g != GetGValue(under) || seen.b != GetBValue(under);
      }
    EXPECT_GT(ink, 20) << "the caption shows over the gradient";
  }
}

// The form's first paint is the first frame of the dialog that reaches the screen; the
// window procedure is wrapped before the form is shown, to read that frame as it is.
struct FirstPaint {
  static inline WNDPROC formProcedure = nullptr;
  static inline bool seen = false;
  static inline test::Image image;

  static LRESULT CALLBACK Wrapper(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcA(formProcedure, window, message, wParam, lParam);
    if (message == WM_PAINT && !seen) {
      seen = true;
      image = test::CaptureClient(window);
    }
    return result;
  }
};

TEST(SettingsFormFirstFrame, TheFirstPaintAlreadyShowsTheGradient) {
  int32_t lastApiResult = 0;
  Win32SettingsPlatform store{lastApiResult};
  BgmSettings settings{0, 0, ""};
  ScreenPoint16 anchor;
  SettingsForm dialog{store, settings, anchor, lastApiResult};
  dialog.DialogForm().Load();
  const HWND window = dialog.DialogForm().Handle();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(IsWindowVisible(window)) << "loaded, not yet shown";
  FirstPaint::formProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FirstPaint::Wrapper)));
  dialog.DialogForm().Show();
  test::PumpFormMessagesFor(100ms);
  ASSERT_TRUE(FirstPaint::seen);
  const test::Image& first = FirstPaint::image;
  test::SaveArtifact(first,
                     "settings-dialog-first-frame-" + std::to_string(forms::ScreenDotsPerInch()) + "dpi.png");
  // The column right of the panel and the buttons is the form's own: the gradient's dark
  // top and light middle, not the form's grey.
  const int x = first.width - 3;
  EXPECT_EQ(Text(first.At(x, 0)), Text({0, 0, 30}));
  EXPECT_EQ(Text(first.At(x, first.height / 2)), Text({220, 220, 250}));
  dialog.DialogForm().Unload();
}

}  // namespace
}  // namespace quorvel
