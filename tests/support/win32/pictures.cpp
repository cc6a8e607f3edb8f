#include "support/win32/pictures.h"

namespace quorvel::test {
namespace {

Image ImageOf(HDC dc, HBITMAP bitmap, int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<RGBQUAD> bgra(static_cast<size_t>(width) * height);
  GetDIBits(dc, bitmap, 0, height, bgra.data(), &info, DIB_RGB_COLORS);
  image.pixels.reserve(bgra.size());
  for (const RGBQUAD& q : bgra) image.pixels.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue});
  return image;
}

Image Capture(HDC source, int x, int y, int width, int height) {
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
  SelectObject(memory, previous);
  Image image = ImageOf(memory, bitmap, width, height);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return image;
}

}  // namespace

Image CaptureScreen() {
  return CaptureScreenArea(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

Image CaptureScreenArea(const RECT& area) {
  HDC screen = GetDC(nullptr);
  Image image = Capture(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
  ReleaseDC(nullptr, screen);
  return image;
}

Image CaptureClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  Image image = Capture(dc, 0, 0, client.right, client.bottom);
  ReleaseDC(window, dc);
  return image;
}

Image ImageOfBitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return Image();
  HDC screen = GetDC(nullptr);
  Image image = ImageOf(screen, bitmap, info.bmWidth, info.bmHeight);
  ReleaseDC(nullptr, screen);
  return image;
}

bool SaveArtifact(const Image& image, const std::string& name) {
  const std::string folder = "Z:" QUORVEL_BINARY_DIR "/artifacts";
  CreateDirectoryA(folder.c_str(), nullptr);
  return WritePng(image, folder + "/" + name);
}

}  // namespace quorvel::test
