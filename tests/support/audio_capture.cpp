#include "support/audio_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quorvel::test {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

float Sample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat && bits == 32) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
  }
  switch (bits) {
    case 8: return (static_cast<int>(p[0]) - 128) / 128.f;
    case 16: return static_cast<int16_t>(Le16(p)) / 32768.f;
    case 24: {
      // Three bytes only: the last sample of the file has no fourth behind it.
      const uint32_t value = p[0] | (p[1] << 8) | (uint32_t(p[2]) << 16);
      return static_cast<float>(static_cast<int32_t>(value << 8) >> 8) / 8388608.f;
    }
    case 32: return static_cast<float>(static_cast<int32_t>(Le32(p))) / 2147483648.f;
    default: return 0.f;
  }
}

}  // namespace

CapturedAudio ReadCapturedAudio(const std::string& path, double windowSeconds) {
  CapturedAudio audio;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.data() + 8, "WAVE", 4) != 0)
    return audio;
  int bits = 0;
  bool isFloat = false;
  size_t at = 12;
  while (at + 8 <= file.size()) {
    const uint8_t* chunk = file.data() + at;
    const uint32_t size = Le32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4) && at + 24 <= file.size()) {
      isFloat = Le16(chunk + 8) == 3;
      audio.channels = Le16(chunk + 10);
      audio.sampleRate = static_cast<int>(Le32(chunk + 12));
      bits = Le16(chunk + 22);
    } else if (!std::memcmp(chunk, "data", 4)) {
      at += 8;  // the data runs to the end of the file, whatever the header says yet
      break;
    }
    // A chunk that claims to run past the end (a bogus size) ends the walk with no data;
    // the sum is taken in 64 bits so that it cannot wrap on a 32-bit build.
    const uint64_t next = uint64_t{at} + 8 + size + (size & 1);
    at = next > file.size() ? file.size() : static_cast<size_t>(next);
  }
  if (!audio.sampleRate || !audio.channels || bits < 8 || bits > 32 || bits % 8) {
    audio.sampleRate = 0;
    return audio;
  }
  const size_t frameBytes = static_cast<size_t>(audio.channels) * (bits / 8);
  const size_t framesPerWindow = std::max<size_t>(1, static_cast<size_t>(audio.sampleRate * windowSeconds));
  audio.windowSeconds = static_cast<double>(framesPerWindow) / audio.sampleRate;
  audio.dataOffset = at;
  audio.bytesPerWindow = framesPerWindow * frameBytes;
  const size_t frames = at < file.size() ? (file.size() - at) / frameBytes : 0;
  for (size_t first = 0; first + framesPerWindow <= frames; first += framesPerWindow) {
    double sum = 0;
    for (size_t f = first; f < first + framesPerWindow; ++f)
      for (int c = 0; c < audio.channels; ++c) {
        const size_t offset = at + f * frameBytes + static_cast<size_t>(c) * (bits / 8);
        const float s = Sample(file.data() + offset, bits, isFloat);
        sum += static_cast<double>(s) * s;
      }
    audio.rms.push_back(static_cast<float>(std::sqrt(sum / (framesPerWindow * audio.channels))));
  }
  return audio;
}

int CountLoudWindows(const CapturedAudio& audio, float threshold) {
  int loud = 0;
  for (float r : audio.rms) loud += r >= threshold;
  return loud;
}

}  // namespace quorvel::test
