#include "renderer/win32/wgl_scene.h"

#include <mmsystem.h>

#include <ctime>

#include "renderer/gl_api.h"
#include "renderer/gl_extensions.h"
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

constexpr char kSwapControlExtension[] = "WGL_EXT_swap_control";

// Asks the driver to hold each buffer swap to one display refresh, where it offers
// WGL_EXT_swap_control and leaves the choice to the program; the loop paces itself to the
// display in any case. Needs the current context.
void AskForOneRefreshPerSwap(HDC dc) {
  using ExtensionsStringArb = const char*(WINAPI*)(HDC);
  using ExtensionsStringExt = const char*(WINAPI*)();
  using SwapInterval = BOOL(WINAPI*)(int);
  // WGL lists its extensions through an extension of its own; older drivers list them
  // among OpenGL's.
  const char* wglExtensions = nullptr;
  if (auto arb = reinterpret_cast<ExtensionsStringArb>(
          reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringARB"))))
    wglExtensions = arb(dc);
  else if (auto ext = reinterpret_cast<ExtensionsStringExt>(
               reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringEXT"))))
    wglExtensions = ext();
  const char* glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!ListsExtension(wglExtensions, kSwapControlExtension) &&
      !ListsExtension(glExtensions, kSwapControlExtension))
    return;
  if (const auto setInterval =
          reinterpret_cast<SwapInterval>(reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT"))))
    setInterval(1);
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
  const int32_t chosen = PickPixelFormat(
      [dc](int32_t index, PixelFormatTraits& traits) { return DescribeFormat(dc, index, traits); });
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
  AskForOneRefreshPerSwap(dc);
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
