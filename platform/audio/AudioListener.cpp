// AudioListener: the current engine's listener volume and pause.
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace audio {

float AudioListener::volume() { return AudioSystem::Get().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }
bool AudioListener::pause() { return AudioSystem::Get().listenerPause(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Get().SetListenerPause(paused); }

}  // namespace audio
