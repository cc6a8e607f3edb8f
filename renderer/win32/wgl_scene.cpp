#include "renderer/win32/wgl_scene.h"

#include <mmsystem.h>

#include <ctime>

#include "renderer/gl_api.h"
#include "renderer/pixel_format.h"
#include "renderer/scene.h"

namespace quorvel {

namespace {

uint32_t ReadSystemTimer() { return timeGetTime(); }

bool DescribeFormat(HDC dc, int32_t index, PixelFormatTraits& traits) {
  PIXELFORMATDESCRIPTOR descriptor{};
  if (DescribePixelFormat(dc, index, sizeof descriptor, &descriptor) == 0) return false;
  traits.flags = descriptor.dwFlags;
  traits.pixelType = descriptor.iPixelType;
  traits.colorBits = descriptor.cColorBits;
  traits.depthBits = descriptor.cDepthBits;
  return true;
}

}  // namespace

PIXELFORMATDESCRIPTOR FallbackPixelFormatDescriptor() {
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof descriptor;
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.cColorBits = 24;
  descriptor.cDepthBits = 24;
  return descriptor;
}

void ChooseScenePixelFormat(HDC dc) {
  const int32_t chosen =
      PickPixelFormat([dc](int32_t index, PixelFormatTraits& traits) {
        return DescribeFormat(dc, index, traits);
      });
  if (chosen != 0) {
    PIXELFORMATDESCRIPTOR descriptor{};
    DescribePixelFormat(dc, chosen, sizeof descriptor, &descriptor);
    SetPixelFormat(dc, chosen, &descriptor);
    return;
  }
  const PIXELFORMATDESCRIPTOR descriptor = FallbackPixelFormatDescriptor();
  SetPixelFormat(dc, ChoosePixelFormat(dc, &descriptor), &descriptor);
}

WglScene::~WglScene() {
  if (sceneDc_.Get() != nullptr || sceneGlrc_ || MembersExist(members_)) ShutdownScene();
}

void WglScene::InitScene(HWND hwnd) {
  // Nothing of an earlier window's frames or draws stays; the settings were loaded for
  // this one.
  const RendererSettings settings = scene_.Settings;
  scene_ = SceneState{};
  scene_.Settings = settings;
  SeedSceneRandom(scene_, static_cast<uint32_t>(std::time(nullptr)));

  sceneDc_.Reset(hwnd, GetDC(hwnd));
  const HDC dc = sceneDc_.Get();
  ChooseScenePixelFormat(dc);
  sceneGlrc_.Reset(wglCreateContext(dc));

  RECT client{};
  GetClientRect(hwnd, &client);
  contextReady_ = sceneGlrc_ && wglMakeCurrent(dc, sceneGlrc_.Get()) != FALSE;

  SetUpSceneView(scene_, client.right - client.left, client.bottom - client.top);
  if (!contextReady_) return;  // nothing to draw into: no members either
  SetUpSceneState(scene_);
  CreateMembers(scene_, members_);
}

void WglScene::RenderFrame() {
  if (!contextReady_) return;
  TickFrameClock(scene_, &ReadSystemTimer);
  DrawSceneFrame(scene_, members_);
  glFlush();
  wglSwapLayerBuffers(sceneDc_.Get(), WGL_SWAP_MAIN_PLANE);
}

void WglScene::ShutdownScene() {
  DestroyMembers(members_);
  sceneDc_.Reset();
  wglMakeCurrent(nullptr, nullptr);  // the context must not be current when it goes
  sceneGlrc_.Reset();
  contextReady_ = false;
}

}  // namespace quorvel
