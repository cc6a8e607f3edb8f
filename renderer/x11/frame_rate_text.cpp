#include "renderer/x11/frame_rate_text.h"

#include <GL/glx.h>

#include <cstdio>

namespace quorvel::x11 {

namespace {

constexpr int kFirstGlyph = 32;
constexpr int kGlyphCount = 96;
constexpr int kMargin = 8;

}  // namespace

FrameRateText::FrameRateText(Display* display) : display_(display) {
  font_ = XLoadQueryFont(display_, "fixed");
  if (font_ == nullptr) return;
  // Lists of their own: the sphere's list number is fixed and must stay free.
  listBase_ = glGenLists(kGlyphCount);
  if (listBase_ != 0) glXUseXFont(font_->fid, kFirstGlyph, kGlyphCount, listBase_);
}

FrameRateText::~FrameRateText() {
  if (listBase_ != 0) glDeleteLists(listBase_, kGlyphCount);
  if (font_ != nullptr) XFreeFont(display_, font_);
}

void FrameRateText::Draw(double framesPerSecond, int width, int height) const {
  if (listBase_ == 0) return;
  char text[32];
  snprintf(text, sizeof text, "%.1f fps", framesPerSecond);

  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_COLOR_MATERIAL);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor3f(1, 1, 0);
  glRasterPos2i(kMargin, kMargin + font_->descent);
  const int spaceWidth = XTextWidth(font_, " ", 1);
  for (const char* c = text; *c != '\0'; ++c) {
    // Mesa makes an empty list of a glyph without pixels, which does not move on.
    if (*c == ' ') {
      glBitmap(0, 0, 0, 0, static_cast<GLfloat>(spaceWidth), 0, nullptr);
    } else {
      glCallList(listBase_ + static_cast<unsigned char>(*c) - kFirstGlyph);
    }
  }
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

}  // namespace quorvel::x11
