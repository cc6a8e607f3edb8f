// The forms layer with real windows under Wine: events in their order, timers, the modal
// loop, a window destroyed by its parent, the persistent canvas and picture decoding.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/win32/wide_text.h"
#include "forms/win32/application.h"
#include "forms/win32/canvas.h"
#include "forms/win32/form.h"
#include "forms/win32/picture.h"
#include "support/win32/pictures.h"
#include "support/win32/waiting.h"

namespace quorvel::forms {
namespace {

class LoggingEvents : public FormEvents {
 public:
  std::vector<std::string> log;
  bool cancelCloseBox = false;
  void OnLoad() override { log.push_back("Load"); }
  void OnResize() override { log.push_back("Resize"); }
  void OnQueryUnload(UnloadCause cause, bool& cancel) override {
    log.push_back(cause == UnloadCause::CloseBox ? "QueryUnload(close box)" : "QueryUnload");
    cancel = cause == UnloadCause::CloseBox && cancelCloseBox;
  }
  void OnUnload() override { log.push_back("Unload"); }
};

FormStyle HiddenStyle(const char* caption) {
  FormStyle style;
  style.caption = caption;
  style.border = Border::None;
  style.showInTaskbar = false;
  return style;
}

TEST(Form, LoadMakesAHiddenTitledWindowAndTimersCarryTheProgramToItsEnd) {
  LoggingEvents events;
  Form form(HiddenStyle("Forms test hidden"), events);
  int ticks = 0;
  Timer timer(form, 20, true, [&] {
    if (++ticks == 3) form.Unload();
  });
  Timer disabled(form, 10, false, [&] { ADD_FAILURE() << "a disabled timer ticked"; });
  form.Load();
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_EQ(FindWindowA(nullptr, "Forms test hidden"), form.Handle());
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

  RunWhileFormsLoaded();  // returns when the timer has unloaded the last form
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(FindWindowA(nullptr, "Forms test hidden"), nullptr);
  EXPECT_EQ(events.log, (std::vector<std::string>{"Load", "QueryUnload", "Unload"}));
}

TEST(Form, ShowModalReturnsWhenTheFormHasGoneAndTheCloseBoxAsksFirst) {
  LoggingEvents events;
  events.cancelCloseBox = true;
  FormStyle style;
  style.caption = "Forms test modal";
  style.clientWidthTwips = 3000;
  style.clientHeightTwips = 1500;
  Form form(style, events);
  LoggingEvents otherEvents;
  Form other(HiddenStyle("Forms test other"), otherEvents);
  other.Show();
  int ticks = 0;
  bool otherEnabledWhileModal = true;
  Timer timer(form, 30, true, [&] {
    ++ticks;
    otherEnabledWhileModal = otherEnabledWhileModal && IsWindowEnabled(other.Handle());
    if (ticks == 1) SendMessageA(form.Handle(), WM_CLOSE, 0, 0);  // refused
    if (ticks == 2) {
      events.cancelCloseBox = false;
      SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
    }
  });
  form.Load();
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 200);  // 3000 twips at 15 twips a pixel
  EXPECT_EQ(client.bottom, 100);
  form.ShowModal();
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(otherEnabledWhileModal) << "the other forms wait while the modal one is up";
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  other.Unload();
  EXPECT_EQ(events.log, (std::vector<std::string>{"Load", "Resize", "QueryUnload(close box)",
                                                  "QueryUnload(close box)", "Unload"}));
}

TEST(Form, AChildWindowDestroyedWithItsHostUnloadsTheForm) {
  HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  LoggingEvents events;
  Form form(HiddenStyle("Forms test child"), events);
  form.Load();
  form.BecomeChildOf(host);
  form.Move(0, 0, 1500, 1200);
  form.Show();
  EXPECT_EQ(GetParent(form.Handle()), host);
  EXPECT_NE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_CHILD, 0);
  EXPECT_EQ(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_POPUP, 0);
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 100);
  EXPECT_EQ(client.bottom, 80);

  const int loaded = Application::Current().Program().LoadedForms();
  DestroyWindow(host);
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(Application::Current().Program().LoadedForms(), loaded - 1);
  EXPECT_EQ(events.log, (std::vector<std::string>{"Load", "Resize", "Unload"}));
}

TEST(Canvas, DrawingSurvivesRepaintsAndItsPixelsAreReadDirectly) {
  LoggingEvents events;
  FormStyle style = HiddenStyle("Forms test canvas");
  style.persistentCanvas = true;
  style.backColour = RGB(10, 20, 30);
  style.clientWidthTwips = 1800;
  style.clientHeightTwips = 1500;
  Form form(style, events);
  form.Load();
  form.Show();
  Canvas* canvas = form.PersistentCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Width(), 120);
  EXPECT_EQ(canvas->Height(), 100);
  canvas->Line(0, 5, 100, 5, RGB(255, 0, 0));
  EXPECT_EQ(canvas->Pixel(50, 5), RGB(255, 0, 0));
  EXPECT_EQ(canvas->Pixel(100, 5), RGB(10, 20, 30)) << "the end point is not drawn";
  EXPECT_EQ(canvas->Pixel(-1, 5), RGB(0, 0, 0)) << "outside the surface";

  // Cover and uncover: the window paints again from the canvas.
  InvalidateRect(form.Handle(), nullptr, TRUE);
  test::PumpMessagesFor(std::chrono::milliseconds(200));
  const test::Image shown = test::CaptureClient(form.Handle());
  EXPECT_EQ(shown.At(50, 5).r, 255);
  EXPECT_EQ(shown.At(50, 5).g, 0);
  EXPECT_EQ(shown.At(99, 5).r, 255);
  EXPECT_EQ(shown.At(100, 5).r, 10);
  EXPECT_EQ(shown.At(50, 50).b, 30);

  // A surface that grows keeps its drawing.
  canvas->Resize(200, 150);
  EXPECT_EQ(canvas->Pixel(50, 5), RGB(255, 0, 0));
  EXPECT_EQ(canvas->Pixel(180, 140), RGB(10, 20, 30));
  form.Unload();
}

TEST(Picture, DecodesAJpegAndRefusesWhatIsNoPicture) {
  std::ifstream file(QUORVEL_SOURCE_DIR "/resources/preview.jpg", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  ASSERT_FALSE(bytes.empty());
  const Picture picture = Picture::Decode(bytes.data(), bytes.size());
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Width(), 152);
  EXPECT_EQ(picture.Height(), 112);

  const std::string noise = "not a picture at all";
  EXPECT_TRUE(Picture::Decode(noise.data(), noise.size()).Empty());
  EXPECT_TRUE(Picture::Decode(bytes.data(), 20).Empty()) << "a cut JPEG";
  EXPECT_TRUE(Picture::Decode(nullptr, 0).Empty());
}

TEST(Application, KnowsItsFolderAndTheScreensTwips) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring program(path);
  EXPECT_EQ(WideFromUtf8(ApplicationFolder()) + L"\\", program.substr(0, program.rfind(L'\\') + 1));
  EXPECT_EQ(ApplicationFolder().back() == '\\', false);
  const TwipsScale scale = ScreenTwips();
  HDC screen = GetDC(nullptr);
  EXPECT_DOUBLE_EQ(scale.perPixelX, 1440.0 / GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
}

// The forms' process-wide state has an owner: a test that holds its own Application starts
// from nothing and leaves the program as it found it, even when it ends its own.
TEST(Application, AFreshOneOwnsItsFormsAndTheOuterOneReturnsWhenItGoes) {
  Application& outer = Application::Current();
  const int outerForms = outer.Program().LoadedForms();
  LoggingEvents events;
  {
    Application fresh;
    EXPECT_EQ(&Application::Current(), &fresh);
    EXPECT_EQ(fresh.Twips().perPixelX, outer.Twips().perPixelX);
    Form form(HiddenStyle("Forms test fresh"), events);
    form.Load();
    EXPECT_EQ(fresh.Program().LoadedForms(), 1);
    EXPECT_EQ(outer.Program().LoadedForms(), outerForms);
    fresh.Program().End();
    form.Unload();
    EXPECT_TRUE(form.Loaded()) << "an ending program unloads nothing";
  }
  EXPECT_EQ(&Application::Current(), &outer);
  EXPECT_FALSE(outer.Program().Ending());
  EXPECT_EQ(events.log, (std::vector<std::string>{"Load"}));
}

// Enabling a timer that is already enabled leaves it running on its period, whoever does
// it: the saver run enables its CD timer again after every poll, and the poll must still
// come every 200 ms, not 200 ms plus the time of the poll.
TEST(Timer, EnablingAnEnabledTimerKeepsItsPeriod) {
  using Clock = std::chrono::steady_clock;
  LoggingEvents events;
  Form form(HiddenStyle("Forms test cadence"), events);

  // Enabled again from its own tick, after 120 ms of work: ticks stay 200 ms apart.
  std::vector<Clock::time_point> ticks;
  Timer* self = nullptr;
  Timer poll(form, 200, true, [&] {
    ticks.push_back(Clock::now());
    Sleep(120);
    self->SetEnabled(true);
  });
  self = &poll;
  // Enabled again every 40 ms by another timer: a 250 ms timer still ticks.
  int slowTicks = 0;
  Timer slow(form, 250, true, [&] { ++slowTicks; });
  Timer reEnabler(form, 40, true, [&] { slow.SetEnabled(true); });
  Timer end(form, 1700, true, [&] { form.Unload(); });
  form.Load();
  RunWhileFormsLoaded();

  ASSERT_GE(ticks.size(), 5u);
  const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(ticks.back() - ticks.front());
  const double meanMs = static_cast<double>(span.count()) / (ticks.size() - 1);
  EXPECT_LT(meanMs, 260) << "ticks of a 200 ms timer came " << meanMs << " ms apart on average";
  EXPECT_GE(slowTicks, 3) << "a 250 ms timer enabled again every 40 ms ticked " << slowTicks
                          << " times in 1.7 s";
}

}  // namespace
}  // namespace quorvel::forms
