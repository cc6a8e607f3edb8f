// The preview form on the screen: inside a host window of this process, it shows the
// still of the swarm unscaled at the top-left corner, black around it, and goes with
// its host.
#include "launcher/win32/preview_form.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/win32/application.h"
#include "forms/win32/picture.h"
#include "support/image.h"
#include "support/win32/pictures.h"
#include "support/win32/test_window.h"
#include "support/win32/waiting.h"

namespace quorvel {
namespace {

// The picture as the platform decodes it, read straight from the source tree.
test::Image ExpectedPicture() {
  std::ifstream file(QUORVEL_SOURCE_DIR "/resources/preview.jpg", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  const forms::Picture picture = forms::Picture::Decode(bytes.data(), bytes.size());
  return test::ImageOfBitmap(picture.Bitmap());
}

TEST(PreviewForm, ShowsThePictureTopLeftOnBlackAndGoesWithItsHost) {
  const test::Image expected = ExpectedPicture();
  ASSERT_EQ(expected.width, 152);
  ASSERT_EQ(expected.height, 112);
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"a host of the picture's size: the picture fills it", 152, 112},
      {"a larger host: the picture top-left on black", 300, 200},
      {"a smaller host: the picture's top-left part", 100, 60},
  };
  constexpr int kLeft = 200, kTop = 150;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWindow hostWindow("host", kLeft, kTop, c.width, c.height);
    const HWND host = hostWindow.Get();
    ASSERT_NE(host, nullptr);
    PreviewForm preview;
    preview.ShowIn(static_cast<int32_t>(reinterpret_cast<intptr_t>(host)));
    test::PumpMessagesFor(std::chrono::milliseconds(400));

    const test::Image screen = test::CaptureScreen();
    test::SaveArtifact(screen,
                       "preview-form-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
    int differing = 0, notBlackAround = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const test::Rgb seen = screen.At(kLeft + x, kTop + y);
        if (x < expected.width && y < expected.height) {
          const test::Rgb want = expected.At(x, y);
          if (std::abs(seen.r - want.r) > 2 || std::abs(seen.g - want.g) > 2 ||
              std::abs(seen.b - want.b) > 2) {
            ++differing;
          }
        } else if (seen.r || seen.g || seen.b) {
          ++notBlackAround;
        }
      }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ from the picture";
    EXPECT_EQ(notBlackAround, 0) << "pixels around the picture that are not black";
    EXPECT_GT(test::TakeCensus(screen).coloured, 1000) << "the swarm is on the screen";

    const forms::FormsProgram& program = forms::Application::Current().Program();
    const int loaded = program.LoadedForms();
    hostWindow.Destroy();
    EXPECT_EQ(program.LoadedForms(), loaded - 1) << "the form went with its host";
  }
}

}  // namespace
}  // namespace quorvel
