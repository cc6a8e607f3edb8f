// A picture held as a bitmap of our own, decoded by the platform's picture loader from
// the bytes of a JPEG, GIF or BMP (a resource of the program, for instance), or loaded
// from a BITMAP resource.
#pragma once

#include <windows.h>

#include <cstddef>

#include "common/win32/handles.h"

namespace quorvel::forms {

class Picture {
 public:
  Picture() = default;

  // Empty when the bytes are no picture the platform can read.
  static Picture Decode(const void* bytes, std::size_t size);
  // A resource of type RCDATA of the program.
  static Picture FromResource(int id);
  // A BITMAP resource of the program, kept as it is stored (a DIB section).
  static Picture FromBitmapResource(int id);

  bool Empty() const { return !bitmap_; }
  HBITMAP Bitmap() const { return bitmap_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  // Takes `bitmap` (null for none) and its size.
  static Picture Holding(HBITMAP bitmap);

  OwnedBitmap bitmap_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace quorvel::forms
