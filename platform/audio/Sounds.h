// The game's sound library, synthesised in code on first use and cached for the process:
// clicks, pick-up/drop, rope release, jingles, and seamless music loops.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace audio {

enum class Sound {
  ClickNormal,    ///< an ordinary button
  ClickClose,     ///< closing a panel
  ClickSelect,    ///< choosing, agreeing
  ClickPlay,      ///< the big play button
  PickDrop,       ///< a wooden "tock" (pitch it up for the drop)
  RopeRelease,    ///< a soft whoosh that merges into a chime
  Tick,           ///< a short tick for a sweeping needle
  Win,            ///< a cheerful arpeggio; loops cleanly
  Fail,           ///< a falling two-note phrase
  MusicSplash,    ///< loops
  MusicMenu,      ///< loops
  MusicLevelMap,  ///< loops
  MusicLevel,     ///< loops
  MusicStore,     ///< loops
  MusicLoading,   ///< loops
};
inline constexpr int kSoundCount = static_cast<int>(Sound::MusicLoading) + 1;

/// The clip for `s`, built on first use (thread-safe) and shared afterwards. A music loop
/// takes tens of milliseconds to build.
ClipPtr GetSound(Sound s);
/// Starts building every sound on a background thread, so the first GetSound of each is
/// instant. Calling it again does nothing.
void PrepareSounds();
/// Builds the clip for `s` a little at a time, for a build without threads whose main thread
/// must not stop for a whole song: each Step renders one note of a song (an effect, which is
/// short, in one go); once Step returns true, GetSound hands out the clip without building
/// it. The clip is the very one GetSound would build; a sound already built is done at once.
class SoundBuild {
 public:
  explicit SoundBuild(Sound s);
  ~SoundBuild();
  SoundBuild(SoundBuild&&) noexcept;
  SoundBuild& operator=(SoundBuild&&) noexcept;
  Sound sound() const { return sound_; }
  /// True once the clip is built (later calls do nothing).
  bool Step();

 private:
  struct Notes;
  Sound sound_;
  std::unique_ptr<Notes> notes_;
};
/// Whether GetSound(s) hands out its clip at once (it is built).
bool Built(Sound s);
/// Builds the clip for `s` afresh, bypassing the cache (for measuring and tools).
ClipPtr BuildSound(Sound s);
/// The clip's name, e.g. "MusicMenu".
const char* SoundName(Sound s);

}  // namespace audio
