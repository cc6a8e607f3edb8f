// Reading what Wine played: the test environment's ALSA device writes a WAV file whose
// header gives the format Wine chose. The header's sizes are final only once the device
// is closed, so the data is taken as far as the file goes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorvel::test {

struct CapturedAudio {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> rms;  // one figure per window, full scale 1.0, all channels together
  double windowSeconds = 0;
  // Where the sample data starts in the file and how many bytes make one window, so that
  // a test which watched the file grow can tell which windows were written when.
  size_t dataOffset = 0;
  size_t bytesPerWindow = 0;
};

// Splits the capture into windows of `windowSeconds` and measures each window's RMS.
// Returns an empty capture (sampleRate 0) when the file is missing or not a WAV.
CapturedAudio ReadCapturedAudio(const std::string& path, double windowSeconds = 0.05);

// Windows whose RMS is at least `threshold` count as sound.
int CountLoudWindows(const CapturedAudio& audio, float threshold = 0.01f);

}  // namespace quorvel::test
