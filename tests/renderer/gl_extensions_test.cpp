// Finding one extension in a driver's list of names.
#include "renderer/gl_extensions.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(GlExtensionsTest, AnExtensionCountsOnlyAsAWholeName) {
  struct Case {
    const char* list;
    bool listed;
  };
  const Case cases[] = {
      {"WGL_EXT_swap_control", true},
      {"WGL_ARB_pixel_format WGL_EXT_swap_control WGL_ARB_multisample", true},
      {"WGL_ARB_pixel_format WGL_EXT_swap_control ", true},  // drivers end with a blank
      {"WGL_EXT_swap_control_tear", false},
      {"XWGL_EXT_swap_control", false},
      {"WGL_EXT_swap_control_tear WGL_ARB_multisample", false},
      {"WGL_ARB_pixel_format  WGL_EXT_swap_control", true},  // two blanks
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListsExtension(c.list, "WGL_EXT_swap_control"), c.listed)
        << "list \"" << (c.list ? c.list : "(null)") << "\"";
  }
}

}  // namespace
}  // namespace quorvel
