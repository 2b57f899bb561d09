// The instruments: additive partials on a sine table, exponential envelopes, and a
// state-variable filter for noise.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audio::synth {

namespace {

// Every instrument reads its waves from tables built once at start-up, with phase counted in
// cycles, so kTwoPi is needed only to fill them and to tune the noise filter.
constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

using Table = std::array<float, kTableSize + 1>;

// Entry h of harmonics is the gain of overtone h + 1. The loop includes kTableSize itself, so the
// extra entry closes the cycle and Read can interpolate past the last step without wrapping its
// index.
Table MakeTable(const std::vector<double>& harmonics) {
  Table t{};
  for (int i = 0; i <= kTableSize; ++i) {
    double v = 0.0;
    for (size_t h = 0; h < harmonics.size(); ++h)
      v += harmonics[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * i / kTableSize);
    t[i] = static_cast<float>(v);
  }
  return t;
}

// One cycle of a wave; phase in cycles, read with linear interpolation.
inline float Read(const Table& table, double phase) {
  // Taking off the floor accepts a phase of several cycles: 2.25 becomes 0.25, so x is 1024. As x
  // stays below 4096, i + 1 reaches at most the extra entry.
  const double x = (phase - std::floor(phase)) * kTableSize;
  const int i = static_cast<int>(x);
  const float f = static_cast<float>(x - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

const Table kSine = MakeTable({1.0});
// The pad's warm wave: a few harmonics falling off quickly.
const Table kSoft = MakeTable({1.0, 0.35, 0.15, 0.06});

inline float Sine(double phase) { return Read(kSine, phase); }
inline float Soft(double phase) { return Read(kSoft, phase); }

// Attack and release ramps, in seconds, on a note of `n` samples.
float Edge(int i, int n, int rate, double attack, double release) {
  const double t = static_cast<double>(i) / rate;
  const double left = static_cast<double>(n - i) / rate;
  double g = 1.0;
  // The ramps multiply, so a note shorter than attack plus release never reaches full gain. At
  // 48000 Hz an attack of 0.003 s spans 144 samples and sample 72 gets half gain; a zero length
  // turns a ramp off.
  if (attack > 0 && t < attack) g *= t / attack;
  if (release > 0 && left < release) g *= left / release;
  return static_cast<float>(g);
}

struct Partial {
  double ratio;  // of the fundamental
  double gain;
  double decay;  // 1/s
};

std::vector<float> Partials(int rate, double hz, double seconds, const std::vector<Partial>& ps, double attack) {
  const int n = std::max(1, static_cast<int>(seconds * rate));
  std::vector<float> out(n, 0.0f);
  for (const Partial& p : ps) {
    const double f = hz * p.ratio;
    // At 48000 Hz the limit is 21600 Hz: the fifth partial of a 5000 Hz note would fold back as a
    // false lower tone and is left out. The limit also keeps step below one, so a single
    // subtraction wraps the phase.
    if (f >= rate * 0.45) continue;  // above what the rate can carry
    const double step = f / rate, fall = std::exp(-p.decay / rate);
    double env = p.gain, phase = 0.0;
    for (int i = 0; i < n; ++i, env *= fall, phase += step) {
      if (phase >= 1.0) phase -= 1.0;
      out[i] += static_cast<float>(env) * Sine(phase);
    }
  }
  // Edge shapes the finished sum once; its 20 ms release ends a note that is still ringing without
  // a click.
  for (int i = 0; i < n; ++i) out[i] *= Edge(i, n, rate, attack, 0.02);
  return out;
}

// A xorshift generator: a state of zero would stay zero for good, so seeds must be nonzero.
uint32_t NextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

float Noise(uint32_t& state) { return static_cast<float>(NextRandom(state)) / 2147483648.0f - 1.0f; }

}  // namespace

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Track::Track(int rate, double seconds, bool wrap)
    : rate_(rate), wrap_(wrap), data_(std::max<size_t>(1, static_cast<size_t>(seconds * rate)), 0.0f) {}

void Track::Mix(double at, const std::vector<float>& note, float gain) {
  const auto size = static_cast<int64_t>(data_.size());
  int64_t start = static_cast<int64_t>(std::llround(at * rate_));
  for (size_t i = 0; i < note.size(); ++i) {
    // A negative start drops samples until j reaches 0, even on a wrapping track. Past the end the
    // remainder folds the tail back: with 1000 samples and a start at 950, note sample 50 lands on
    // 0.
    int64_t j = start + static_cast<int64_t>(i);
    if (j >= size) {
      if (!wrap_) break;
      j %= size;
    }
    if (j >= 0) data_[static_cast<size_t>(j)] += note[i] * gain;
  }
}

std::vector<float> Pluck(int rate, double hz, double seconds) {
  return Partials(rate, hz, seconds, {{1, 1.0, 3.0}, {2, 0.5, 6.0}, {3, 0.25, 10.0}, {4, 0.12, 15.0}, {5, 0.06, 22.0}},
                  0.003);
}

std::vector<float> Pad(int rate, double hz, double seconds) {
  const int n = std::max(1, static_cast<int>(seconds * rate));
  std::vector<float> out(n, 0.0f);
  const double detune[] = {0.996, 1.0, 1.0045};
  for (double d : detune) {
    const double step = hz * d / rate;
    double phase = 0.0;
    for (int i = 0; i < n; ++i, phase += step) {
      if (phase >= 1.0) phase -= 1.0;
      out[i] += Soft(phase);
    }
  }
  // Together the ramps take at most 70% of the note, so they never overlap: a 1 s note gets 0.3 s
  // and 0.4 s, a 3 s note the caps of 0.6 s and 0.9 s.
  const double attack = std::min(0.6, seconds * 0.3), release = std::min(0.9, seconds * 0.4);
  for (int i = 0; i < n; ++i) {
    const float swell = 1.0f + 0.08f * Sine(0.35 * i / rate);  // slow breathing
    out[i] *= swell / 3.0f * Edge(i, n, rate, attack, release);
  }
  return out;
}

std::vector<float> Bell(int rate, double hz, double seconds) {
  // The ratios 3.01 and 4.2 lie off the harmonic series, which gives the metallic ring.
  return Partials(rate, hz, seconds, {{1, 1.0, 2.2}, {2.0, 0.35, 3.5}, {3.01, 0.18, 6.0}, {4.2, 0.1, 9.0}}, 0.002);
}

std::vector<float> Bass(int rate, double hz, double seconds) {
  auto out = Partials(rate, hz, seconds, {{1, 1.0, 1.2}, {2, 0.25, 3.0}, {3, 0.06, 5.0}}, 0.012);
  const int n = static_cast<int>(out.size());
  for (int i = 0; i < n; ++i) out[i] *= Edge(i, n, rate, 0.0, std::min(0.15, seconds * 0.3));
  return out;
}

std::vector<float> Wood(int rate, double hz) {
  auto out = Partials(rate, hz, 0.16, {{1, 1.0, 38.0}, {2.57, 0.45, 70.0}, {4.2, 0.2, 120.0}}, 0.0008);
  uint32_t seed = 0x9e3779b9u;
  const int clickLen = rate / 500;  // 2 ms of noise gives the knock its edge
  for (int i = 0; i < clickLen && i < static_cast<int>(out.size()); ++i)
    out[i] += 0.3f * Noise(seed) * (1.0f - static_cast<float>(i) / clickLen);
  const int n = static_cast<int>(out.size());
  // The noise was added after Partials applied its attack, so this ramp brings it in from zero
  // too.
  for (int i = 0; i < n; ++i) out[i] *= Edge(i, n, rate, 0.0005, 0.0);
  return out;
}

std::vector<float> Blip(int rate, double fromHz, double toHz, double seconds) {
  const int n = std::max(1, static_cast<int>(seconds * rate));
  std::vector<float> out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double k = static_cast<double>(i) / n;
    // The glide is even in pitch: from 400 to 1600 Hz the midpoint is 800 Hz. Both frequencies
    // must be positive. Summing f / rate below keeps the wave continuous while f changes.
    const double f = fromHz * std::pow(toHz / fromHz, k);
    phase += f / rate;
    const double env = std::exp(-5.0 * k);
    out[i] = static_cast<float>(env) * (Sine(phase) + 0.2f * Sine(2.0 * phase)) * Edge(i, n, rate, 0.001, 0.004);
  }
  return out;
}

std::vector<float> Whoosh(int rate, double fromHz, double toHz, double seconds, uint32_t seed) {
  const int n = std::max(1, static_cast<int>(seconds * rate));
  std::vector<float> out(n);
  double low = 0.0, band = 0.0;
  for (int i = 0; i < n; ++i) {
    const double k = static_cast<double>(i) / n;
    const double f = fromHz * std::pow(toHz / fromHz, k);
    // Capping f at a fifth of the rate keeps c below about 1.18, so the filter's feedback does not
    // run away at high sweeps.
    const double c = 2.0 * std::sin(kTwoPi * 0.5 * std::min(f, rate * 0.2) / rate);
    const double q = 0.35;  // wide band: air, not a whistle
    const double high = Noise(seed) - low - q * band;
    band += c * high;
    low += c * band;
    const double env = std::sin(3.14159265 * k) * std::sin(3.14159265 * k);
    out[i] = static_cast<float>(band * env);
  }
  return out;
}

std::vector<float> Shaker(int rate, double seconds, uint32_t seed) {
  const int n = std::max(1, static_cast<int>(seconds * rate));
  std::vector<float> out(n);
  double prev = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = Noise(seed);
    const double hp = x - prev;  // a first difference takes the rumble out
    prev = x;
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(hp * std::exp(-t * 40.0)) * Edge(i, n, rate, 0.002, 0.005);
  }
  return out;
}

void Normalize(std::vector<float>& s, float peak) {
  float top = 0.0f;
  for (float v : s) top = std::max(top, std::fabs(v));
  // Silence returns unchanged, as there is no peak to divide by. Quiet input is raised: a top of
  // 0.25 with a peak of 0.5 doubles each sample.
  if (top <= 0.0f) return;
  const float k = peak / top;
  for (float& v : s) v *= k;
}

}  // namespace audio::synth
