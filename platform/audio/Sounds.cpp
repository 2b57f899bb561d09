// The sound library: effects and music built from the synth's instruments. Music is a few
// bars of a chord progression (pads, bass, plucked or bell arpeggios) written into a
// wrapping track, so tails that run past the end sound at the start and the loop is seamless.
#include "platform/audio/Sounds.h"

#include <array>
#include <atomic>
#include <functional>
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

/// A song's notes in the order they are mixed: one step renders (or finds) one note and
/// mixes it, so a song can be built a little at a time.
class SongRender {
 public:
  explicit SongRender(const Song& song)
      : track_(kMusicRate, 4 * (60.0 / song.bpm) * song.bars.size(), true), hits_(Hits(song)) {}
  bool done() const { return next_ >= hits_.size(); }
  void Step() {
    const Hit& m = hits_[next_++];
    if (m.fn)
      track_.Mix(m.at, cache_.Get(m.fn, m.midi, m.seconds), m.gain);
    else
      track_.Mix(m.at, Shaker(kMusicRate, m.seconds, m.seed), m.gain);
  }
  std::vector<float> Take() {
    while (!done()) Step();
    auto out = track_.Take();
    Normalize(out, 0.45f);
    return out;
  }

 private:
  struct Hit {
    double at;
    NoteCache::Fn fn;  // none: a shaker hit
    double midi, seconds;
    float gain;
    unsigned seed = 0;
  };
  static std::vector<Hit> Hits(const Song& song) {
    const double beat = 60.0 / song.bpm, bar = 4 * beat;
    std::vector<Hit> hits;
    for (size_t b = 0; b < song.bars.size(); ++b) {
      const Chord& c = song.bars[b];
      const double t0 = b * bar;
      for (int note : c.pad) hits.push_back({t0, Pad, static_cast<double>(note), bar * 1.15, song.padGain});
      hits.push_back({t0, Bass, static_cast<double>(c.bass), beat * 1.9, song.bassGain});
      hits.push_back(
          {t0 + 2 * beat, Bass, static_cast<double>(c.bass + (b % 2 ? 7 : 12)), beat * 1.9, song.bassGain * 0.8f});
      const int steps = static_cast<int>(4.0 / song.stepBeats + 0.5);
      for (int s = 0; s < steps; ++s) {
        const int idx = song.arp[s % song.arp.size()];
        if (idx < 0) continue;
        const int midi = c.pad[idx % 4] + 12 * (idx / 4) + song.leadOctave;
        const float accent = s % 4 == 0 ? 1.0f : 0.75f;
        hits.push_back(
            {t0 + s * song.stepBeats * beat, song.lead, static_cast<double>(midi), 1.1, song.leadGain * accent});
      }
      if (song.shakerGain > 0)
        for (int s = 0; s < 8; ++s)
          hits.push_back({t0 + (s + 0.5) * beat * 0.5, nullptr, 0.0, 0.08, song.shakerGain * (s % 2 ? 0.6f : 1.0f),
                          77u + static_cast<unsigned>(s)});
    }
    return hits;
  }

  Track track_;
  NoteCache cache_;
  std::vector<Hit> hits_;
  size_t next_ = 0;
};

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

const Song* SongOf(Sound s) {
  for (const Song& song : Songs())
    if (song.name == std::string(SoundName(s))) return &song;
  return nullptr;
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
  if (const Song* song = SongOf(s)) return {kMusicRate, SongRender(*song).Take()};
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
  std::array<std::atomic<bool>, kSoundCount> ready{};  // clips[i] is set

  const ClipPtr& Keep(int i, const std::function<ClipPtr()>& build) {
    std::call_once(once[i], [&] {
      clips[i] = build();
      ready[i] = true;
    });
    return clips[i];
  }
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
  return TheCache().Keep(i, [s] { return BuildSound(s); });
}

bool Built(Sound s) {
  const int i = static_cast<int>(s);
  return i >= 0 && i < kSoundCount && TheCache().ready[i];
}

struct SoundBuild::Notes {
  explicit Notes(const Song& song) : render(song) {}
  SongRender render;
};

SoundBuild::SoundBuild(Sound s) : sound_(s) {}
SoundBuild::~SoundBuild() = default;
SoundBuild::SoundBuild(SoundBuild&&) noexcept = default;
SoundBuild& SoundBuild::operator=(SoundBuild&&) noexcept = default;

bool SoundBuild::Step() {
  const int i = static_cast<int>(sound_);
  if (i < 0 || i >= kSoundCount || Built(sound_)) return true;
  const Song* song = SongOf(sound_);
  if (!song) {
    GetSound(sound_);  // an effect is short: built in one go
    return true;
  }
  if (!notes_) notes_ = std::make_unique<Notes>(*song);
  if (!notes_->render.done()) {
    notes_->render.Step();
    return false;
  }
  TheCache().Keep(i, [&] { return AudioClip::FromFloat(SoundName(sound_), kMusicRate, notes_->render.Take()); });
  notes_.reset();
  return true;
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
