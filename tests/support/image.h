// A plain RGB picture for tests, and a PNG writer with no library behind it (stored,
// uncompressed deflate blocks), so that Windows and native tests can keep pictures as
// artefacts alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::test {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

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

}  // namespace quorvel::test
