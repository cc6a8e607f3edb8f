// swarm_sim: runs the renderer's real simulation and scene headless for a given seed,
// drawing-area size, number of frames and fixed frame time; prints every member's state
// as CSV and can write the last frame as a PNG.
//
//   swarm_sim [--seed N] [--size WxH] [--frames N] [--dt SECONDS] [--every-frame]
//             [--csv PATH|-] [--png PATH]
//
// Frame 0 is the state straight after set-up; frame k is the state after k frames.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "renderer/offscreen/offscreen_scene.h"
#include "renderer/scene.h"
#include "renderer/scene_state.h"

namespace {

using quorvel::OffscreenPixel;
using quorvel::OffscreenScene;
using quorvel::SwarmMember;

struct Options {
  uint32_t seed = 1;
  int width = 1024;
  int height = 768;
  int frames = 0;
  float dt = 1.0f / 60;
  bool everyFrame = false;
  std::string csvPath = "-";
  std::string pngPath;
};

void Usage() {
  std::fprintf(stderr,
               "usage: swarm_sim [--seed N] [--size WxH] [--frames N] [--dt SECONDS]\n"
               "                 [--every-frame] [--csv PATH|-] [--png PATH]\n");
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--every-frame") {
      options.everyFrame = true;
    } else if (arg == "--seed" && hasValue) {
      options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
    } else if (arg == "--frames" && hasValue) {
      options.frames = std::atoi(argv[++i]);
    } else if (arg == "--dt" && hasValue) {
      options.dt = std::strtof(argv[++i], nullptr);
    } else if (arg == "--csv" && hasValue) {
      options.csvPath = argv[++i];
    } else if (arg == "--png" && hasValue) {
      options.pngPath = argv[++i];
    } else {
      return false;
    }
  }
  return options.width > 0 && options.height > 0 && options.frames >= 0 && options.dt >= 0;
}

void PrintHeader(std::FILE* out) {
  std::fputs(
      "frame,index,kind,hue,red,green,blue,posX,posY,posZ,velX,velY,velZ,"
      "target,dirX,dirY,dirZ,flipTimer\n",
      out);
}

// %.9g keeps every float exactly.
void PrintMember(std::FILE* out, int frame, int index, const SwarmMember& m) {
  std::fprintf(out, "%d,%d,%s,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d,%d,%d,%.9g\n", frame,
               index, m.kind == quorvel::kLeader ? "leader" : "follower", m.hue, m.red, m.green, m.blue,
               m.posX, m.posY, m.posZ, m.velX, m.velY, m.velZ, m.target, m.dirX, m.dirY, m.dirZ, m.flipTimer);
}

// Leaders first, then followers, each in index order (followers numbered after leaders).
void PrintSwarm(std::FILE* out, int frame, const OffscreenScene& scene) {
  const quorvel::SwarmMembers& members = scene.Members();
  const quorvel::RendererSettings& settings = scene.State().Settings;
  int index = 0;
  for (int i = 0; i < settings.leaderCount; ++i) PrintMember(out, frame, index++, members.Leaders[i]);
  for (int i = 0; i < settings.followerCount; ++i) PrintMember(out, frame, index++, members.Followers[i]);
}

static_assert(sizeof(OffscreenPixel) == 3, "rows are written as they are");

bool WritePng(const std::string& path, int width, int height, const std::vector<OffscreenPixel>& pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      // OffscreenPixel is three bytes, r g b, exactly a PNG RGB row.
      auto row = const_cast<OffscreenPixel*>(&pixels[static_cast<size_t>(y) * width]);
      png_write_row(png, reinterpret_cast<png_bytep>(row));
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }

  OffscreenScene scene;
  if (!scene.Start(options.seed, options.width, options.height)) {
    std::fprintf(stderr, "swarm_sim: cannot create the offscreen scene\n");
    return 1;
  }

  std::FILE* out = options.csvPath == "-" ? stdout : std::fopen(options.csvPath.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "swarm_sim: cannot write %s\n", options.csvPath.c_str());
    return 1;
  }
  PrintHeader(out);
  if (options.everyFrame || options.frames == 0) PrintSwarm(out, 0, scene);
  for (int frame = 1; frame <= options.frames; ++frame) {
    scene.RenderFrame(options.dt);
    if (options.everyFrame || frame == options.frames) PrintSwarm(out, frame, scene);
  }
  if (out != stdout) std::fclose(out);

  if (!options.pngPath.empty() &&
      !WritePng(options.pngPath, options.width, options.height, scene.ReadPixels())) {
    std::fprintf(stderr, "swarm_sim: cannot write %s\n", options.pngPath.c_str());
    return 1;
  }
  return 0;
}
