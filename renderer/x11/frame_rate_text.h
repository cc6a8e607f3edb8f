// The --fps figure in the bottom-left corner, drawn with an X bitmap font turned into
// display lists. Drawing it leaves the scene's lighting, depth test and colour tracking
// as they were.
#pragma once

#include <X11/Xlib.h>

namespace quorvel::x11 {

class FrameRateText {
 public:
  // Needs the context current; without the "fixed" font nothing is ever drawn.
  explicit FrameRateText(Display* display);
  ~FrameRateText();
  FrameRateText(const FrameRateText&) = delete;
  FrameRateText& operator=(const FrameRateText&) = delete;

  void Draw(double framesPerSecond, int width, int height) const;

 private:
  Display* display_;
  XFontStruct* font_ = nullptr;
  unsigned listBase_ = 0;
};

}  // namespace quorvel::x11
