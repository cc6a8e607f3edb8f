#include "bench/win32/floor_window.h"

#include <GL/gl.h>

namespace quorvel::bench {

FloorWindow::FloorWindow(WNDPROC windowProc) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "QuorvelFirstFrameFloor";
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, kTitle,
                            WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                            GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                            windowClass.hInstance, nullptr);
  if (!window_) return;

  dc_ = GetDC(window_);
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 24;
  SetPixelFormat(dc_, ChoosePixelFormat(dc_, &format), &format);
  context_ = wglCreateContext(dc_);
  wglMakeCurrent(dc_, context_);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFlush();
  wglSwapLayerBuffers(dc_, WGL_SWAP_MAIN_PLANE);
}

FloorWindow::~FloorWindow() {
  wglMakeCurrent(nullptr, nullptr);
  if (context_) wglDeleteContext(context_);
  if (dc_) ReleaseDC(window_, dc_);
  if (window_) DestroyWindow(window_);
}

}  // namespace quorvel::bench
