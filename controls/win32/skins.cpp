#include "controls/win32/skins.h"

#include "controls/win32/skin_resources.h"

namespace quorvel::controls {

const SkinPictures& SkinPictures::Shared() {
  static const SkinPictures skins;  // for the life of the program
  return skins;
}

SkinPictures::SkinPictures() {
  const int resources[] = {QUORVEL_SKIN_NORMAL,  QUORVEL_SKIN_HIGHLIGHT, QUORVEL_SKIN_PRESSED,
                           QUORVEL_SKIN_DISABLE, QUORVEL_SKIN_SELECTED,  QUORVEL_SKIN_HIGHLIGHTSELECT};
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i] = forms::Picture::FromBitmapResource(resources[i]);
    if (pictures_[i].Empty()) continue;
    sources_[i].Reset(CreateCompatibleDC(nullptr));
    SelectObject(sources_[i].Get(), pictures_[i].Bitmap());
  }
}

}  // namespace quorvel::controls
