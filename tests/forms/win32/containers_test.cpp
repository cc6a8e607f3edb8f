// The forms layer's containers under Wine: windowless controls painted over the
// persistent canvas and hit-tested by their container, notifications reflected to the
// control that caused them, the shared brushes and fonts, control arrays, and the Tab
// key's walk across a picture box.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "forms/win32/application.h"
#include "forms/win32/canvas.h"
#include "forms/win32/combo_box.h"
#include "forms/win32/control_array.h"
#include "forms/win32/form.h"
#include "forms/win32/gdi_cache.h"
#include "forms/win32/label.h"
#include "forms/win32/picture_box.h"
#include "forms/win32/shape.h"
#include "support/win32/form_messages.h"
#include "support/win32/input.h"
#include "support/win32/pictures.h"

namespace quorvel::forms {
namespace {

using namespace std::chrono_literals;

FormStyle CanvasStyle(const char* caption) {
  FormStyle style;
  style.caption = caption;
  style.persistentCanvas = true;
  style.backColour = RGB(10, 20, 30);
  style.clientWidthTwips = 4500;  // 300 x 200 pixels at 96 dpi
  style.clientHeightTwips = 3000;
  return style;
}

// Stripes on the canvas, so a transparent control shows exactly what lies under it.
void DrawStripes(Canvas& canvas) {
  for (int y = 0; y < canvas.Height(); ++y)
    canvas.Line(0, y, canvas.Width(), y, RGB(y % 256, 100, 255 - y % 256));
}

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct Events : FormEvents {};

TEST(WindowlessControls, ArePaintedOverTheCanvasAndAreNoWindows) {
  Events events;
  Form form(CanvasStyle("Containers test painting"), events);
  Shape shape(form);
  Label label(form);
  shape.Move(300, 300, 1500, 600);
  label.Move(450, 450, 1800, 300);
  label.SetTransparent(true);
  label.SetCaption("Quorvel");
  form.Load();
  DrawStripes(*form.PersistentCanvas());
  form.Show();
  SetWindowPos(form.Handle(), HWND_TOPMOST, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  test::PumpFormMessagesFor(200ms);

  const test::Image shown = test::CaptureClient(form.Handle());
  const Canvas& canvas = *form.PersistentCanvas();
  const RECT outline = shape.PixelBounds();
  const RECT text = label.PixelBounds();
  int outlineBlack = 0, wrongBeside = 0, ink = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const POINT p{x, y};
      const bool onOutline =
          (x == outline.left || x == outline.right - 1) && y >= outline.top && y < outline.bottom;
      const bool onOutlineRow =
          (y == outline.top || y == outline.bottom - 1) && x >= outline.left && x < outline.right;
      const bool differs = shown.At(x, y) != test::RgbOf(canvas.Pixel(x, y));
      if (onOutline || onOutlineRow) {
        outlineBlack += shown.At(x, y) == test::RgbOf(RGB(0, 0, 0));
      } else if (PtInRect(&text, p)) {
        ink += differs;
      } else {
        wrongBeside += differs;
      }
    }
  }
  const int outlinePixels = 2 * (outline.right - outline.left) + 2 * (outline.bottom - outline.top) - 4;
  EXPECT_EQ(outlineBlack, outlinePixels) << "a one-pixel black outline";
  EXPECT_GT(ink, 20) << "the caption is drawn";
  EXPECT_EQ(wrongBeside, 0) << "elsewhere the canvas shows as it is, inside the outline too";

  POINT screen = Centre(text);
  ClientToScreen(form.Handle(), &screen);
  EXPECT_EQ(WindowFromPoint(screen), form.Handle()) << "a windowless label is no window";
  form.Unload();
}

TEST(WindowlessControls, TheContainerGivesThemTheMouseTopmostFirstAndKeepsItWhileHeld) {
  Events events;
  Form form(CanvasStyle("Containers test mouse"), events);
  Shape frame(form);  // takes no mouse: a press on it reaches what lies beneath
  Label under(form), over(form), disabled(form);
  frame.Move(0, 0, 4500, 3000);
  under.Move(300, 300, 1500, 1500);
  over.Move(900, 900, 1500, 1500);
  disabled.Move(3000, 300, 900, 900);
  disabled.SetEnabled(false);
  std::vector<std::string> log;
  const auto record = [&log](const char* who, const char* what) {
    return [&log, who, what](const MouseEvent& e) {
      log.push_back(std::string(who) + " " + what + " " + std::to_string(e.button));
    };
  };
  under.onMouseDown = record("under", "down");
  over.onMouseDown = record("over", "down");
  over.onMouseMove = record("over", "move");
  over.onMouseUp = record("over", "up");
  disabled.onMouseDown = record("disabled", "down");
  form.Show();

  const HWND window = form.Handle();
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At({30, 30}));  // under alone
  SendMessageA(window, WM_LBUTTONUP, 0, At({30, 30}));
  SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, At({80, 80}));  // both: the later one is on top
  EXPECT_EQ(GetCapture(), window) << "the control keeps the mouse while a button is down";
  SendMessageA(window, WM_MOUSEMOVE, MK_RBUTTON, At({5, 5}));  // outside it, still its
  SendMessageA(window, WM_RBUTTONUP, 0, At({5, 5}));
  EXPECT_NE(GetCapture(), window);
  SendMessageA(window, WM_MBUTTONDOWN, MK_MBUTTON, At({220, 40}));  // disabled: nobody
  SendMessageA(window, WM_MBUTTONUP, 0, At({220, 40}));
  EXPECT_EQ(log, (std::vector<std::string>{"under down 1", "over down 2", "over move 2", "over up 2"}));
  form.Unload();
}

TEST(ControlArrays, EventsCarryTheElementsIndex) {
  Events events;
  Form form(CanvasStyle("Containers test array"), events);
  Label first(form), second(form), third(form);
  first.Move(0, 0, 600, 600);
  second.Move(600, 0, 600, 600);
  third.Move(1200, 0, 600, 600);
  ControlArray<Label> labels{&first, &second, &third};
  std::vector<std::size_t> pressed;
  labels.OnMouseDown([&](std::size_t index, const MouseEvent&) { pressed.push_back(index); });
  form.Show();
  for (int x : {100, 10, 50}) {
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At({x, 10}));
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At({x, 10}));
  }
  EXPECT_EQ(pressed, (std::vector<std::size_t>{2, 0, 1}));
  EXPECT_EQ(&labels(1), &second);
  form.Unload();
}

TEST(Reflection, AChildsNotificationsReachItThroughAPictureBoxWithCachedBrushes) {
  Events events;
  Form form(CanvasStyle("Containers test reflection"), events);
  PictureBox panel(form, PictureBoxStyle{RGB(224, 224, 224), true, true});
  ComboBox combo(panel, RGB(255, 255, 255));
  panel.Move(150, 150, 3000, 2000);
  combo.Move(300, 300, 1200, 300);
  int gotFocus = 0;
  combo.onGotFocus = [&] { ++gotFocus; };
  form.Show();
  combo.AddItem("12");
  combo.SetText("7");

  HWND edit = GetWindow(combo.Handle(), GW_CHILD);  // a drop-down combo box's edit part
  ASSERT_NE(edit, nullptr);
  HDC dc = GetDC(edit);
  const LRESULT first = SendMessageA(combo.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(edit));
  const LRESULT second = SendMessageA(panel.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  ReleaseDC(edit, dc);
  EXPECT_EQ(second, reinterpret_cast<LRESULT>(SolidBrush(RGB(255, 255, 255))));
  EXPECT_EQ(first, second) << "one brush, whoever asks and however often";

  combo.Focus();
  test::PumpFormMessagesFor(50ms);
  EXPECT_EQ(gotFocus, 1) << "the combo box's focus notification reached it";
  EXPECT_TRUE(combo.HasFocus());
  EXPECT_EQ(combo.Text(), "7");
  EXPECT_EQ(combo.List(0), "12");

  EXPECT_EQ(SharedFont(JapaneseUiFont()), SharedFont(JapaneseUiFont()));
  FontDescription bold = JapaneseUiFont();
  bold.weight = 700;
  EXPECT_NE(SharedFont(bold), SharedFont(JapaneseUiFont()));
  form.Unload();
}

TEST(TabOrder, WalksAcrossThePictureBoxAndPassesOverDisabledWindows) {
  Events events;
  FormStyle style = CanvasStyle("Containers test tab");
  Form form(style, events);
  PictureBox panel(form, PictureBoxStyle{});
  ComboBox combo(panel, RGB(255, 255, 255));
  ComboBox disabledCombo(panel, RGB(255, 255, 255));
  ComboBox last(form, RGB(255, 255, 255));
  panel.Move(150, 150, 3000, 2000);
  combo.Move(150, 150, 1200, 300);
  disabledCombo.Move(150, 900, 1200, 300);
  last.Move(3300, 150, 1000, 300);
  disabledCombo.SetEnabled(false);
  form.SetTabOrder({&panel, &combo, &disabledCombo, &last});
  form.Show();
  SetForegroundWindow(form.Handle());
  test::PumpFormMessagesFor(100ms);
  EXPECT_TRUE(panel.HasFocus()) << "showing the form focuses the first in tab order";

  const auto tab = [&](bool shift) {
    MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    if (shift) test::PressKey(VK_SHIFT);
    test::PumpFormMessagesFor(20ms);
    EXPECT_TRUE(PreTranslateMessage(key));
    if (shift) test::ReleaseKey(VK_SHIFT);
    test::PumpFormMessagesFor(20ms);
  };
  tab(false);
  EXPECT_TRUE(combo.HasFocus());
  tab(false);
  EXPECT_TRUE(last.HasFocus()) << "the disabled combo box is passed over";
  tab(false);
  EXPECT_TRUE(panel.HasFocus()) << "round again";
  tab(true);
  EXPECT_TRUE(last.HasFocus()) << "Shift+Tab goes back";

  MSG other{GetFocus(), WM_KEYDOWN, 'A', 0, 0, {}};
  EXPECT_FALSE(PreTranslateMessage(other));
  form.Unload();
}

TEST(Labels, SizedLabelsFitTheirCaptionAndOthersKeepTheirSize) {
  Events events;
  Form form(CanvasStyle("Containers test labels"), events);
  Label sized(form), fixed(form);
  sized.SetAutoSize(true);
  sized.Move(0, 0, 100, 100);
  fixed.Move(0, 600, 900, 195);
  form.Load();
  sized.SetCaption("a short one");
  const int32_t shortWidth = sized.Width();
  sized.SetCaption("a much longer caption than that");
  EXPECT_GT(sized.Width(), shortWidth);
  EXPECT_GT(sized.Height(), 100) << "one line of the font";
  fixed.SetCaption("a much longer caption than that, wrapped");
  EXPECT_EQ(fixed.Width(), 900);
  EXPECT_EQ(fixed.Height(), 195);
  form.Unload();
}

}  // namespace
}  // namespace quorvel::forms
