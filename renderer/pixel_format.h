// Choice of the scene's pixel format, without the platform: each format the device offers
// is scored from the few descriptor fields that matter, and the best one wins. Hardware
// beats an accelerated generic format beats plain software; depth bits weigh twice as much
// as colour bits, and colour beyond 16 bits counts only half.
#pragma once

#include <cstdint>
#include <functional>

namespace quorvel {

// The descriptor flag and type values of the platform's pixel format descriptor.
namespace pfd {
constexpr uint32_t kDoubleBuffer = 0x00000001;
constexpr uint32_t kDrawToWindow = 0x00000004;
constexpr uint32_t kSupportOpenGL = 0x00000020;
constexpr uint32_t kGenericFormat = 0x00000040;
constexpr uint32_t kGenericAccelerated = 0x00001000;
constexpr uint8_t kTypeRgba = 0;
}  // namespace pfd

struct PixelFormatTraits {
  uint32_t flags = 0;
  uint8_t pixelType = 0;
  uint8_t colorBits = 0;
  uint8_t depthBits = 0;
};

// The score of a usable format; -1 for one that is not a double-buffered RGBA OpenGL
// window format.
int32_t ScorePixelFormat(const PixelFormatTraits& format);

// Describes the format with this 1-based index; false past the last one.
using DescribePixelFormatFn = std::function<bool(int32_t index, PixelFormatTraits& format)>;

// The index of the best-scoring format (the lower index among equals), or 0 when none
// passes the filter.
int32_t PickPixelFormat(const DescribePixelFormatFn& describe);

}  // namespace quorvel
