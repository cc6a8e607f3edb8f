// A plain RGB picture for tests, and a PNG writer with no library behind it (stored,
// uncompressed deflate blocks), so that Windows and native tests can keep pictures as
// artefacts alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvel::test {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top

  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool WritePng(const Image& image, const std::string& path);

// What a frame of the swarm looks like: counts of pure black background pixels and of
// pixels that are clearly coloured (lit spheres), and how many distinct hues show.
struct SceneCensus {
  int black = 0;
  int coloured = 0;
  int hueBuckets = 0;  // of 12 buckets around the colour circle, how many are present
};
SceneCensus TakeCensus(const Image& image);

// The swarm flies in from behind the viewer, and while it passes close its spheres can
// fill most of the picture; on a loaded machine that lasts several seconds. Takes a
// picture every half second, for up to ten seconds, until one shows the swarm ahead: lit
// spheres in several hues over a mostly black background. Returns the last picture.
Image LookUntilTheSwarmIsAhead(const std::function<Image()>& takePicture);

}  // namespace quorvel::test
