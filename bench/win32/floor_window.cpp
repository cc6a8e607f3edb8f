#include "bench/win32/floor_window.h"

#include <GL/gl.h>

#include "renderer/win32/wgl_scene.h"

namespace quorvel::bench {

FloorWindow::FloorWindow(WNDPROC windowProc) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "QuorvelFirstFrameFloor";
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, kTitle, WS_POPUP | WS_VISIBLE, 0, 0,
                            GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                            windowClass.hInstance, nullptr);
  if (!window_) return;

  dc_.Reset(window_, GetDC(window_));
  // The renderer's own fallback format: the least any OpenGL window asks for.
  const PIXELFORMATDESCRIPTOR format = FallbackPixelFormatDescriptor();
  SetPixelFormat(dc_.Get(), ChoosePixelFormat(dc_.Get(), &format), &format);
  context_.Reset(wglCreateContext(dc_.Get()));
  wglMakeCurrent(dc_.Get(), context_.Get());
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFlush();
  wglSwapLayerBuffers(dc_.Get(), WGL_SWAP_MAIN_PLANE);
}

FloorWindow::~FloorWindow() {
  wglMakeCurrent(nullptr, nullptr);
  context_.Reset();
  dc_.Reset();
  if (window_) DestroyWindow(window_);
}

}  // namespace quorvel::bench
