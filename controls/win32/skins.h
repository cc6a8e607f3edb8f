// The six skin pictures of the button, loaded once from the program's resources and
// shared by every button. Each stays selected into a memory DC of its own, so a paint
// copies from it without selecting anything.
#pragma once

#include <windows.h>

#include <array>

#include "controls/skin_painting.h"
#include "common/win32/handles.h"
#include "forms/win32/picture.h"

namespace quorvel::controls {

class SkinPictures {
 public:
  static const SkinPictures& Shared();

  const forms::Picture& Picture(SkinPicture which) const { return pictures_[Index(which)]; }
  // A DC to copy from, or null when the picture is missing.
  HDC Source(SkinPicture which) const { return sources_[Index(which)].Get(); }

 private:
  SkinPictures();
  static std::size_t Index(SkinPicture which) { return static_cast<std::size_t>(which); }

  std::array<forms::Picture, 6> pictures_;
  std::array<OwnedMemoryDc, 6> sources_;
};

}  // namespace quorvel::controls
