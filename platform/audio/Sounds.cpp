// The sound library: effects and music built from the synth's instruments. Music is a few
// bars of a chord progression (pads, bass, plucked or bell arpeggios) written into a
// wrapping track, so tails that run past the end sound at the start and the loop is seamless.
#include "platform/audio/Sounds.h"

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "platform/audio/Synth.h"
#include "platform/engine/Threads.h"

namespace audio {

namespace {

using namespace synth;

constexpr int kFxRate = 44100;
constexpr int kMusicRate = 32000;

/// Notes rendered once per build and mixed many times.
class NoteCache {
 public:
  using Fn = std::vector<float> (*)(int, double, double);
  const std::vector<float>& Get(Fn fn, double midi, double seconds) {
    auto key = std::make_tuple(reinterpret_cast<void*>(fn), midi, seconds);
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, fn(kMusicRate, NoteHz(midi), seconds)).first;
    return it->second;
  }

 private:
  std::map<std::tuple<void*, double, double>, std::vector<float>> notes_;
};

struct Chord {
  int bass;                // MIDI
  std::array<int, 4> pad;  // MIDI, low to high
};

struct Song {
  const char* name;
  double bpm;
  std::vector<Chord> bars;  // one chord per 4-beat bar
  NoteCache::Fn lead;       // Pluck or Bell
  std::vector<int> arp;     // per step: index into the pad chord (+4 = an octave up), -1 rest
  double stepBeats;         // length of an arpeggio step, in beats
  int leadOctave;           // semitones added to the arpeggio
  float padGain, bassGain, leadGain, shakerGain;
};

std::vector<float> Render(const Song& song) {
  const double beat = 60.0 / song.bpm, bar = 4 * beat;
  Track track(kMusicRate, bar * song.bars.size(), true);
  NoteCache cache;
  for (size_t b = 0; b < song.bars.size(); ++b) {
    const Chord& c = song.bars[b];
    const double t0 = b * bar;
    for (int note : c.pad) track.Mix(t0, cache.Get(Pad, note, bar * 1.15), song.padGain);
    track.Mix(t0, cache.Get(Bass, c.bass, beat * 1.9), song.bassGain);
    track.Mix(t0 + 2 * beat, cache.Get(Bass, c.bass + (b % 2 ? 7 : 12), beat * 1.9), song.bassGain * 0.8f);
    const int steps = static_cast<int>(4.0 / song.stepBeats + 0.5);
    for (int s = 0; s < steps; ++s) {
      const int idx = song.arp[s % song.arp.size()];
      if (idx < 0) continue;
      const int midi = c.pad[idx % 4] + 12 * (idx / 4) + song.leadOctave;
      const float accent = s % 4 == 0 ? 1.0f : 0.75f;
      track.Mix(t0 + s * song.stepBeats * beat, cache.Get(song.lead, midi, 1.1), song.leadGain * accent);
    }
    if (song.shakerGain > 0)
      for (int s = 0; s < 8; ++s)
        track.Mix(t0 + (s + 0.5) * beat * 0.5, Shaker(kMusicRate, 0.08, 77u + s),
                  song.shakerGain * (s % 2 ? 0.6f : 1.0f));
  }
  auto out = track.Take();
  Normalize(out, 0.45f);
  return out;
}

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      // Splash: two slow, bright chords with bells.
      {"MusicSplash",
       70,
       {{36, {60, 64, 67, 74}}, {41, {57, 60, 65, 67}}},
       Bell,
       {0, 2, 3, 5, -1, 6, 3, -1},
       0.5,
       12,
       0.55f,
       0.35f,
       0.22f,
       0.0f},
      // Main menu: I-vi-IV-V with plucked eighths.
      {"MusicMenu",
       96,
       {{48, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 64, 65}}, {43, {55, 59, 62, 67}}},
       Pluck,
       {0, 2, 1, 3, 2, 4, 3, 1},
       0.5,
       12,
       0.5f,
       0.4f,
       0.3f,
       0.0f},
      // Level map: an open, walking feel with bells on the beat.
      {"MusicLevelMap",
       84,
       {{41, {57, 60, 65, 67}}, {38, {57, 60, 62, 65}}, {46, {58, 62, 65, 69}}, {48, {55, 60, 64, 67}}},
       Bell,
       {0, -1, 2, -1, 3, -1, 1, 4},
       0.5,
       12,
       0.5f,
       0.35f,
       0.25f,
       0.0f},
      // Level: calm, sparse, nothing to distract from the puzzle.
      {"MusicLevel",
       76,
       {{45, {57, 60, 64, 71}}, {41, {57, 60, 64, 65}}, {48, {55, 59, 64, 67}}, {40, {55, 59, 62, 64}}},
       Pluck,
       {0, -1, 3, -1, 2, -1, -1, 1},
       0.5,
       12,
       0.55f,
       0.3f,
       0.22f,
       0.0f},
      // Store: brighter and bouncier, with a soft shaker.
      {"MusicStore",
       108,
       {{50, {62, 66, 69, 73}}, {47, {59, 62, 66, 69}}, {43, {59, 62, 66, 67}}, {45, {57, 61, 64, 69}}},
       Pluck,
       {0, 2, 3, 2, 4, 3, 2, 1},
       0.5,
       12,
       0.4f,
       0.45f,
       0.3f,
       0.08f},
      // Loading: a short, quick bell arpeggio over two chords.
      {"MusicLoading",
       100,
       {{43, {59, 62, 67, 71}}, {40, {59, 62, 64, 67}}},
       Bell,
       {0, 1, 2, 3, 4, 3, 2, 1},
       0.25,
       12,
       0.45f,
       0.35f,
       0.2f,
       0.0f},
      // Win: C and G arpeggios climbing in bells; the G leads back to C when it loops.
      {"Win",
       132,
       {{48, {60, 64, 67, 72}}, {43, {59, 62, 67, 71}}},
       Bell,
       {0, 1, 2, 3, 4, 5, 6, 7},
       0.5,
       12,
       0.35f,
       0.4f,
       0.35f,
       0.0f},
  };
  return songs;
}

std::vector<float> Click(double fromHz, double toHz, double seconds) {
  auto s = Blip(kFxRate, fromHz, toHz, seconds);
  Normalize(s, 0.6f);
  return s;
}

std::vector<float> Notes(NoteCache::Fn fn, const std::vector<std::pair<double, double>>& notes, double noteSeconds,
                         double total, float peak) {
  Track t(kFxRate, total, false);
  for (auto [at, midi] : notes) t.Mix(at, fn(kFxRate, NoteHz(midi), noteSeconds), 1.0f);
  auto s = t.Take();
  Normalize(s, peak);
  return s;
}

std::vector<float> RopeRelease() {
  Track t(kFxRate, 1.0, false);
  auto air = Whoosh(kFxRate, 250, 2600, 0.38, 1234u);
  Normalize(air, 1.0f);
  t.Mix(0.0, air, 0.7f);
  t.Mix(0.26, Bell(kFxRate, NoteHz(79), 0.7), 0.35f);
  t.Mix(0.30, Bell(kFxRate, NoteHz(86), 0.66), 0.25f);
  auto s = t.Take();
  Normalize(s, 0.7f);
  return s;
}

std::pair<int, std::vector<float>> Build(Sound s) {
  switch (s) {
    case Sound::ClickNormal: return {kFxRate, Click(1400, 1000, 0.05)};
    case Sound::ClickClose: return {kFxRate, Click(900, 600, 0.06)};
    case Sound::ClickSelect: return {kFxRate, Notes(Pluck, {{0.0, 84}, {0.045, 91}}, 0.14, 0.2, 0.6f)};
    case Sound::ClickPlay:
      return {kFxRate, Notes(Bell, {{0.0, 72}, {0.05, 76}, {0.1, 79}, {0.15, 84}}, 0.3, 0.46, 0.65f)};
    case Sound::PickDrop: {
      auto w = Wood(kFxRate, 520);
      Normalize(w, 0.7f);
      return {kFxRate, w};
    }
    case Sound::RopeRelease: return {kFxRate, RopeRelease()};
    case Sound::Tick: return {kFxRate, Click(3000, 2600, 0.015)};
    case Sound::Fail: return {kFxRate, Notes(Bell, {{0.0, 67}, {0.3, 63}, {0.6, 60}}, 0.7, 1.35, 0.55f)};
    default: break;
  }
  for (const Song& song : Songs())
    if (song.name == std::string(SoundName(s))) return {kMusicRate, Render(song)};
  return {kFxRate, {0.0f}};
}

}  // namespace

const char* SoundName(Sound s) {
  static const char* const names[kSoundCount] = {
      "ClickNormal", "ClickClose",  "ClickSelect", "ClickPlay",     "PickDrop",   "RopeRelease", "Tick",        "Win",
      "Fail",        "MusicSplash", "MusicMenu",   "MusicLevelMap", "MusicLevel", "MusicStore",  "MusicLoading"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < kSoundCount ? names[i] : "Unknown";
}

ClipPtr BuildSound(Sound s) {
  const int i = static_cast<int>(s);
  if (i < 0 || i >= kSoundCount) return nullptr;
  auto [rate, samples] = Build(s);
  return AudioClip::FromFloat(SoundName(s), rate, std::move(samples));
}

namespace {

struct Cache {
  std::array<std::once_flag, kSoundCount> once;
  std::array<ClipPtr, kSoundCount> clips;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Stopped and joined at exit, so a build never outlives the statics it reads and fills.
struct Preparer {
  std::once_flag started;
  std::atomic<bool> stopping{false};
  std::thread thread;
  ~Preparer() {
    stopping = true;
    if (thread.joinable()) thread.join();
  }
};

}  // namespace

ClipPtr GetSound(Sound s) {
  const int i = static_cast<int>(s);
  if (i < 0 || i >= kSoundCount) return nullptr;
  Cache& cache = TheCache();
  std::call_once(cache.once[i], [&] { cache.clips[i] = BuildSound(s); });
  return cache.clips[i];
}

void PrepareSounds() {
  if constexpr (!eng::kHasThreads) return;  // each sound is then built when it first plays
  // Statics the builds use are made first, so they are destroyed after the preparer joins.
  TheCache();
  Songs();
  static Preparer preparer;
  std::call_once(preparer.started, [] {
    preparer.thread = std::thread([] {
      for (int i = 0; i < kSoundCount && !preparer.stopping; ++i) GetSound(static_cast<Sound>(i));
    });
  });
}

}  // namespace audio
