#include "forms/win32/label.h"

#include "common/win32/handles.h"
#include "common/win32/wide_text.h"
#include "forms/win32/container.h"
#include "forms/win32/gdi_cache.h"

namespace quorvel::forms {
namespace {

struct DisabledText {
  HFONT font;
  const std::wstring* text;
  UINT format;
};

// DrawState draws a complex image into a monochrome DC of its own and then shows it in
// the disabled style; the text, with its wrapping, is drawn there by this callback.
BOOL CALLBACK DrawDisabledText(HDC dc, LPARAM data, WPARAM, int width, int height) {
  const auto& text = *reinterpret_cast<const DisabledText*>(data);
  Selection font(dc, text.font);
  SetBkMode(dc, TRANSPARENT);
  RECT area{0, 0, width, height};
  DrawTextW(dc, text.text->c_str(), -1, &area, text.format);
  return TRUE;
}

}  // namespace

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  FitCaption();
  Invalidate();
}

void Label::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitCaption();
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void Label::SetBackColour(COLORREF colour) {
  backColour_ = colour;
  Invalidate();
}

void Label::SetForeColour(COLORREF colour) {
  foreColour_ = colour;
  Invalidate();
}

void Label::SetBorder(LabelBorder border) {
  border_ = border;
  FitCaption();
  Invalidate();
}

void Label::FontChanged() {
  FitCaption();
  GraphicControl::FontChanged();
}

UINT Label::TextFormat() const {
  // Captions are shown as they are: an "&" in a file name is no mnemonic.
  UINT format = DT_NOPREFIX | (alignment_ == Alignment::Centre ? DT_CENTER : DT_LEFT);
  return format | (autoSize_ ? DT_SINGLELINE : DT_WORDBREAK);
}

void Label::FitCaption() {
  if (!autoSize_) return;
  ScreenDc screen;
  Selection font(screen.Get(), SharedFont(Font()));
  RECT needed{0, 0, 0, 0};
  DrawTextW(screen.Get(), WideFromShiftJis(caption_).c_str(), -1, &needed, TextFormat() | DT_CALCRECT);
  const int frame = border_ == LabelBorder::FixedSingle ? 2 : 0;
  const TwipsScale scale = Parent().Scale();
  Move(Left(), Top(), scale.PixelsToTwipsX(needed.right + frame),
       scale.PixelsToTwipsY(needed.bottom + frame));
}

RECT Label::TextBounds() const {
  RECT text = PixelBounds();
  if (border_ == LabelBorder::FixedSingle) InflateRect(&text, -1, -1);
  return text;
}

void Label::Paint(HDC dc) {
  const RECT bounds = PixelBounds();
  IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  if (!transparent_) FillRect(dc, &bounds, SolidBrush(backColour_));
  if (border_ == LabelBorder::FixedSingle) FrameRect(dc, &bounds, SolidBrush(RGB(0, 0, 0)));

  RECT text = TextBounds();
  HFONT font = SharedFont(Font());
  // Decoded by the program, not by the font's or the system's code page.
  const std::wstring caption = WideFromShiftJis(caption_);
  if (Enabled()) {
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, foreColour_);
    DrawTextW(dc, caption.c_str(), -1, &text, TextFormat());
  } else {
    DisabledText data{font, &caption, TextFormat()};
    DrawStateW(dc, nullptr, &DrawDisabledText, reinterpret_cast<LPARAM>(&data), 0, text.left, text.top,
               text.right - text.left, text.bottom - text.top, DST_COMPLEX | DSS_DISABLED);
  }
}

}  // namespace quorvel::forms
