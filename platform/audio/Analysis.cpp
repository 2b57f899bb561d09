// Loudness and pitch of a rendered mix.
#include "platform/audio/Analysis.h"

#include <cmath>

namespace audio {

// Measures level as a root mean square and pitch by probing one frequency at a time.
// DominantFrequency windows a copy of the samples, then PowerAt walks that whole copy for each
// candidate, so the cost grows with both length and range.
float Rms(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

namespace {

// Power at `hz` of the windowed samples (Goertzel).
double PowerAt(const std::vector<double>& x, int rate, double hz) {
  const double w = 2.0 * 3.141592653589793 * hz / rate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (double v : x) {
    const double s0 = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

}  // namespace

float DominantFrequency(const std::vector<float>& samples, int sampleRate, float minHz, float maxHz) {
  const size_t n = samples.size();
  if (n < 2 || sampleRate <= 0) return 0.0f;
  std::vector<double> x(n);
  for (size_t i = 0; i < n; ++i) x[i] = samples[i] * (0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / (n - 1)));
  // Starting below any real power lets the first candidate win even on silence, which therefore
  // reports minHz.
  double bestHz = minHz, best = -1.0;
  for (double hz = minHz; hz <= maxHz; hz += 1.0) {
    const double p = PowerAt(x, sampleRate, hz);
    if (p > best) best = p, bestHz = hz;
  }
  const double a = PowerAt(x, sampleRate, bestHz - 1.0), c = PowerAt(x, sampleRate, bestHz + 1.0);
  const double denom = a - 2.0 * best + c;
  // Only a downward-curving fit has a peak. With a = 6, best = 10, c = 8, denom is -6 and the
  // shift +0.17 Hz, towards the stronger neighbour.
  const double shift = denom < 0.0 ? 0.5 * (a - c) / denom : 0.0;
  return static_cast<float>(bestHz + shift);
}

}  // namespace audio
