// What Quorvel.scr reads from its command line. Windows starts a screensaver with a
// slash and a letter ("/s" run, "/c" settings, "/p 1234" preview inside window 1234);
// only the second character matters, so "-S", "xs" and "/s" are all the same request.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvel {

// The text after the program path, as the platform hands it to the program: the path
// (quoted or not) and the blanks after it are dropped.
std::string_view ArgumentsOf(std::string_view fullCommandLine);

enum class StartMode {
  Preview,               // second character "P"
  Configure,             // "C"
  SaverRunHidingCursor,  // "S"
  SaverRun,              // empty command line
  Nothing,               // anything else, a lone character included
};

StartMode ModeOf(std::string_view arguments);

// The preview host window named from the fourth character on, read leniently; 0 when
// there is none or it does not fit 32 bits.
int32_t PreviewHostOf(std::string_view arguments);

}  // namespace quorvel
