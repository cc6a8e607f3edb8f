#include "forms/win32/image.h"

#include <algorithm>

#include "forms/win32/container.h"
#include "common/win32/handles.h"

namespace quorvel::forms {

void Image::SetPicture(const Picture* picture) {
  picture_ = picture;
  if (picture && !picture->Empty()) {
    const TwipsScale scale = Parent().Scale();
    Move(Left(), Top(), scale.PixelsToTwipsX(picture->Width()), scale.PixelsToTwipsY(picture->Height()));
  }
  Invalidate();
}

void Image::Paint(HDC dc) {
  if (!picture_ || picture_->Empty()) return;
  const RECT bounds = PixelBounds();
  OwnedMemoryDc source(CreateCompatibleDC(dc));
  Selection selected(source.Get(), picture_->Bitmap());
  const int width = std::min<int>(picture_->Width(), bounds.right - bounds.left);
  const int height = std::min<int>(picture_->Height(), bounds.bottom - bounds.top);
  BitBlt(dc, bounds.left, bounds.top, width, height, source.Get(), 0, 0, SRCCOPY);
}

}  // namespace quorvel::forms
