#include "renderer/win32/wgl_scene.h"

#include <mmsystem.h>

#include <ctime>

#include "renderer/gl_api.h"
#include "renderer/pixel_format.h"
#include "renderer/scene.h"

namespace quorvel {

namespace {

HDC SceneDC = nullptr;
HGLRC SceneGLRC = nullptr;
// True once the rendering context is current and the scene was built in it.
bool SceneContextReady = false;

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

void InitScene(HWND hwnd) {
  SeedSceneRandom(static_cast<uint32_t>(std::time(nullptr)));
  ResetFrameClock();

  SceneDC = GetDC(hwnd);
  ChooseScenePixelFormat(SceneDC);
  SceneGLRC = wglCreateContext(SceneDC);

  RECT client{};
  GetClientRect(hwnd, &client);
  SceneContextReady = SceneGLRC != nullptr && wglMakeCurrent(SceneDC, SceneGLRC) != FALSE;

  SetUpSceneView(client.right - client.left, client.bottom - client.top);
  if (!SceneContextReady) return;  // nothing to draw into: no members either
  SetUpSceneState();
  CreateMembers();
}

void RenderFrame() {
  if (!SceneContextReady) return;
  TickFrameClock(&ReadSystemTimer);
  DrawSceneFrame();
  glFlush();
  wglSwapLayerBuffers(SceneDC, WGL_SWAP_MAIN_PLANE);
}

void ShutdownScene(HWND hwnd) {
  DestroyMembers();
  if (SceneDC != nullptr) ReleaseDC(hwnd, SceneDC);
  wglMakeCurrent(nullptr, nullptr);
  if (SceneGLRC != nullptr) wglDeleteContext(SceneGLRC);
  SceneDC = nullptr;
  SceneGLRC = nullptr;
  SceneContextReady = false;
}

HDC SceneDeviceContext() { return SceneDC; }
HGLRC SceneRenderingContext() { return SceneGLRC; }

}  // namespace quorvel
