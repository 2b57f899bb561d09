// Measurements of a rendered mix, for tests and tools: loudness and pitch.
#pragma once

#include <vector>

namespace audio {

/// Root mean square of `samples` (0 for none).
float Rms(const std::vector<float>& samples);
/// The strongest frequency in Hz between `minHz` and `maxHz` (a Hann-windowed DFT scan in
/// 1 Hz steps, refined by parabolic interpolation).
float DominantFrequency(const std::vector<float>& samples, int sampleRate, float minHz = 50.0f, float maxHz = 4000.0f);

}  // namespace audio
