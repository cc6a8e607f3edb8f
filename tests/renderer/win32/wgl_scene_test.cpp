// The Windows side of the scene on a real window under Wine: pixel format choice, the
// WGL context, frames timed by the multimedia timer and shown by the buffer swap, the
// teardown, and a window whose context cannot be created.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <vector>

#include "renderer/gl_api.h"
#include "renderer/pixel_format.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"
#include "renderer/win32/wgl_scene.h"
#include "support/image.h"
#include "support/win32/pictures.h"

namespace quorvel::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A plain top-level window with its own device context, as the renderer's class has.
class TestWindow {
 public:
  TestWindow() {
    WNDCLASSA wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuorvelSceneTestWindow";
    RegisterClassA(&wc);  // a second registration fails harmlessly
    hwnd_ = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "scene test", WS_POPUP | WS_VISIBLE, 0, 0,
                            kWidth, kHeight, nullptr, nullptr, wc.hInstance, nullptr);
    PumpMessages();
  }
  ~TestWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return hwnd_; }

  static void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

 private:
  HWND hwnd_ = nullptr;
};

// What the user sees of the window's client area: a capture of the screen, so the test
// covers the buffer swap too.
Image CaptureClientArea(HWND hwnd) {
  const Image screen = CaptureScreen();
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  Image image;
  image.width = kWidth;
  image.height = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) image.pixels.push_back(screen.At(origin.x + x, origin.y + y));
  }
  return image;
}

TEST(SceneWin32Test, FallbackDescriptorAsksFor24BitColourAndDepth) {
  const PIXELFORMATDESCRIPTOR d = FallbackPixelFormatDescriptor();
  EXPECT_EQ(d.nSize, 40);
  EXPECT_EQ(d.nVersion, 1);
  EXPECT_EQ(d.dwFlags, static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER));
  EXPECT_EQ(d.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(d.cColorBits, 24);
  EXPECT_EQ(d.cDepthBits, 24);
  EXPECT_EQ(d.cAlphaBits, 0);
  EXPECT_EQ(d.cStencilBits, 0);
  EXPECT_EQ(d.iLayerType, 0);
}

TEST(SceneWin32Test, SetsTheBestScoringPixelFormat) {
  TestWindow window;
  ASSERT_NE(window.Handle(), nullptr);
  HDC dc = GetDC(window.Handle());
  ChooseScenePixelFormat(dc);

  int32_t bestScore = -1;
  PIXELFORMATDESCRIPTOR d{};
  for (int index = 1; DescribePixelFormat(dc, index, sizeof d, &d) != 0; ++index) {
    bestScore = std::max(bestScore, ScorePixelFormat({d.dwFlags, d.iPixelType, d.cColorBits, d.cDepthBits}));
  }
  const int set = GetPixelFormat(dc);
  ASSERT_NE(set, 0);
  ASSERT_NE(DescribePixelFormat(dc, set, sizeof d, &d), 0);
  EXPECT_EQ(ScorePixelFormat({d.dwFlags, d.iPixelType, d.cColorBits, d.cDepthBits}), bestScore);
  ReleaseDC(window.Handle(), dc);
}

TEST(SceneWin32Test, FramesShowLitColouredSpheresOnBlack) {
  TestWindow window;
  ASSERT_NE(window.Handle(), nullptr);
  WglScene scene;
  LoadDefaultSettings(scene.State().Settings);
  scene.InitScene(window.Handle());
  ASSERT_NE(scene.SceneRenderingContext(), nullptr);
  ASSERT_TRUE(MembersExist(scene.Members()));
  EXPECT_EQ(scene.State().Settings.followerCount, 1000) << "the settings loaded stay";
  EXPECT_EQ(scene.State().HalfX, 213);
  EXPECT_EQ(scene.State().HalfY, 160);

  // The swarm starts behind the viewer; frames run on the real timer until it has had
  // four seconds to fly in (the first frame takes 0 seconds).
  const DWORD start = timeGetTime();
  int frames = 0;
  while (timeGetTime() - start < 4000 && frames < 5000) {
    scene.RenderFrame();
    TestWindow::PumpMessages();
    Sleep(5);
    ++frames;
  }
  EXPECT_GT(frames, 10);
  EXPECT_GT(scene.State().FrameSeconds, 0.0f);
  EXPECT_LT(scene.State().FrameSeconds, 2.0f);

  const Image image = CaptureClientArea(window.Handle());
  SaveArtifact(image, "wgl_scene_test.png");
  const SceneCensus census = TakeCensus(image);
  EXPECT_GT(census.black, kWidth * kHeight / 3) << "the background is black";
  EXPECT_GT(census.coloured, kWidth * kHeight / 50) << "spheres cover part of the picture";
  EXPECT_GE(census.hueBuckets, 2) << "more than one colour group";

  scene.ShutdownScene();
  EXPECT_FALSE(MembersExist(scene.Members()));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(scene.SceneRenderingContext(), nullptr);
}

TEST(SceneWin32Test, WithoutAContextNoMemberIsCreatedOrStepped) {
  // A window that no longer exists has no device context, so no pixel format and no
  // rendering context can be had for it.
  HWND gone;
  {
    TestWindow window;
    gone = window.Handle();
  }
  ASSERT_FALSE(IsWindow(gone));
  WglScene scene;
  LoadDefaultSettings(scene.State().Settings);
  scene.InitScene(gone);
  EXPECT_EQ(scene.SceneRenderingContext(), nullptr);
  EXPECT_FALSE(MembersExist(scene.Members()));
  scene.RenderFrame();  // must not touch members that do not exist
  scene.RenderFrame();
  scene.ShutdownScene();
  EXPECT_FALSE(MembersExist(scene.Members()));
}

}  // namespace
}  // namespace quorvel::test
