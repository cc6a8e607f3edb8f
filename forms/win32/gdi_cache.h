// GDI objects that many windows share for the whole life of the program: one solid brush
// per colour (a brush answered to WM_CTLCOLOR* must outlive the message, so none is made
// per message) and one font object per font description, at the screen's density. Both sets
// are small and fixed by the program's forms, so nothing is ever released.
#pragma once

#include <windows.h>

#include "forms/font_description.h"

namespace quorvel::forms {

HBRUSH SolidBrush(COLORREF colour);

HFONT SharedFont(const FontDescription& font);

}  // namespace quorvel::forms
