// The primary screen as the user sees it, captured through GDI.
#pragma once

#include "support/image.h"

namespace quorvel::test {

Image CaptureScreen();

}  // namespace quorvel::test
