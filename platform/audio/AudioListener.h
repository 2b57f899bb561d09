// The global listener: one volume and one pause switch for every source of the engine.
#pragma once

namespace audio {

class AudioListener {
 public:
  /// 0..1; scales every source that does not ignore the listener volume.
  static float volume();
  static void SetVolume(float volume);
  /// Holds every source that does not ignore the listener pause; they resume where they were.
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace audio
