// AudioSource: play and stop through the engine's audio system.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Device.h"
#include "platform/engine/Engine.h"

namespace audio {

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioSystem::Get().Start(*this);
}

void AudioSource::Stop() {
  if (voice_ && voice_->playing) AudioSystem::Get().Stop(*this);
}

bool AudioSource::isPlaying() const { return voice_ && voice_->playing; }

float AudioSource::time() const { return voice_ ? static_cast<float>(voice_->position) : 0.0f; }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// The voice releases its OpenAL source through the device it holds.
AudioSource::~AudioSource() = default;

}  // namespace audio
