// Small owners of Windows handles: each releases its handle on every path.
#pragma once

#include <windows.h>

#include <utility>

namespace quorvel {

template <typename Handle, typename Traits>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Handle{}));
    return *this;
  }
  ~Owned() { Reset(); }

  void Reset(Handle handle = Handle{}) {
    if (handle_) Traits::Release(handle_);
    handle_ = handle;
  }
  Handle Release() { return std::exchange(handle_, Handle{}); }
  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Handle{}; }

 private:
  Handle handle_{};
};

struct GdiObjectTraits {
  static void Release(HGDIOBJ object) { DeleteObject(object); }
};
struct MemoryDcTraits {
  static void Release(HDC dc) { DeleteDC(dc); }
};
struct WindowTraits {
  static void Release(HWND window) { DestroyWindow(window); }
};
// Kernel objects that are null when absent (processes, threads, events); not files,
// whose absent value is INVALID_HANDLE_VALUE.
struct KernelHandleTraits {
  static void Release(HANDLE handle) { CloseHandle(handle); }
};
struct GlContextTraits {
  static void Release(HGLRC context) { wglDeleteContext(context); }
};

using OwnedBitmap = Owned<HBITMAP, GdiObjectTraits>;
using OwnedBrush = Owned<HBRUSH, GdiObjectTraits>;
using OwnedPen = Owned<HPEN, GdiObjectTraits>;
using OwnedMemoryDc = Owned<HDC, MemoryDcTraits>;
using OwnedHandle = Owned<HANDLE, KernelHandleTraits>;
// A WGL rendering context; the caller makes no context current before letting it go.
using OwnedGlContext = Owned<HGLRC, GlContextTraits>;

// A window's own device context (GetDC), given back to that window.
class OwnedWindowDc {
 public:
  OwnedWindowDc() = default;
  OwnedWindowDc(const OwnedWindowDc&) = delete;
  OwnedWindowDc& operator=(const OwnedWindowDc&) = delete;
  ~OwnedWindowDc() { Reset(); }

  void Reset(HWND window = nullptr, HDC dc = nullptr) {
    if (dc_) ReleaseDC(window_, dc_);
    window_ = window;
    dc_ = dc;
  }
  HDC Get() const { return dc_; }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// A screen DC borrowed for the length of a scope.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// An object selected into a DC for the length of a scope.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace quorvel
