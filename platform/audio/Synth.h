// Small synthesis toolkit behind the sound library: a track that can wrap (so a loop has
// no seam), note helpers and a few soft instruments. Everything is deterministic.
#pragma once

#include <cstdint>
#include <vector>

namespace audio::synth {

/// Frequency of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(double midi);

/// A mono buffer being written. With `wrap`, writes past the end continue at the start.
class Track {
 public:
  Track(int rate, double seconds, bool wrap);
  int rate() const { return rate_; }
  double seconds() const { return static_cast<double>(data_.size()) / rate_; }
  /// Adds `note` × `gain` starting `at` seconds in.
  void Mix(double at, const std::vector<float>& note, float gain);
  std::vector<float> Take() { return std::move(data_); }

 private:
  int rate_;
  bool wrap_;
  std::vector<float> data_;
};

/// A plucked string: bright attack, upper partials dying first.
std::vector<float> Pluck(int rate, double hz, double seconds);
/// A warm pad note: detuned soft oscillators, slow attack and release.
std::vector<float> Pad(int rate, double hz, double seconds);
/// A struck bell / glass note.
std::vector<float> Bell(int rate, double hz, double seconds);
/// A round bass note.
std::vector<float> Bass(int rate, double hz, double seconds);
/// A hollow wooden knock.
std::vector<float> Wood(int rate, double hz);
/// A sine blip gliding from `fromHz` to `toHz` with a fast decay.
std::vector<float> Blip(int rate, double fromHz, double toHz, double seconds);
/// Band-passed noise whose centre sweeps from `fromHz` to `toHz`, swelling and fading.
std::vector<float> Whoosh(int rate, double fromHz, double toHz, double seconds, uint32_t seed);
/// A soft, short noise hit (shaker).
std::vector<float> Shaker(int rate, double seconds, uint32_t seed);

/// Scales so the largest magnitude is `peak`.
void Normalize(std::vector<float>& s, float peak);

}  // namespace audio::synth
