// A component that plays one clip at a time through the engine's AudioSystem. Its settings
// are plain fields, read by the audio system every frame, so they hold even with no device.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace audio {

class Voice;

class AudioSource : public eng::Component {
 public:
  ClipPtr clip;         ///< what Play starts; changing it stops the old sound
  float volume = 1.0f;  ///< 0..1
  float pitch = 1.0f;   ///< playback rate: 2 = an octave up; clamped to [0, 8]; 0 stands still
  bool loop = false;
  bool mute = false;                  ///< silent but still playing (time runs on)
  bool ignoreListenerVolume = false;  ///< not scaled by AudioListener::volume
  bool ignoreListenerPause = false;   ///< keeps playing while AudioListener::pause is set
  bool playOnAwake = false;           ///< start `clip` each time the source becomes enabled

  /// Starts `clip` from the beginning, replacing whatever this source played. Does nothing
  /// without a clip, or while the source is disabled or its object inactive.
  void Play();
  void Stop();
  /// Started and not yet finished or stopped; stays true while held by the listener pause.
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~AudioSource() override;

 private:
  friend class AudioSystem;
  std::shared_ptr<Voice> voice_;  // the playback state, owned with the device's resources
};

}  // namespace audio
