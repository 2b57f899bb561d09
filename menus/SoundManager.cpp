// SoundManager: the three sources, the clips, the switches and the start-up rules.
#include "menus/SoundManager.h"

#include "foundation/Instance.h"
#include "foundation/Keys.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace {
// The clip is assigned before Play so that the new one starts. A missing source is skipped.
void PlayOn(const eng::Ref<audio::AudioSource>& source, const audio::ClipPtr& clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}
}  // namespace

// Only a stored 1 means off; a missing key reads as 0, so music and sound start switched on.
bool SoundManager::MusicIsOn() { return eng::Prefs::GetInt(Keys::MusicStatus, 0) != 1; }
bool SoundManager::SoundIsOn() { return eng::Prefs::GetInt(Keys::SoundStatus, 0) != 1; }

void SoundManager::RestoreListenerVolume() { audio::AudioListener::SetVolume(SoundIsOn() ? 1.0f : 0.0f); }

void SoundManager::Awake() {
  // Tells whether this object is the one that stays; the start-up rules that follow the switches
  // apply only to it.
  const bool kept = instance::OlderStays(Instance, this);
  if (WinFailSource) WinFailSource->ignoreListenerVolume = true;
  if (BgSource) {
    // Keeps the sound switch, which works through the listener volume, from silencing the music;
    // music has its own mute.
    BgSource->ignoreListenerVolume = true;
    BgSource->ignoreListenerPause = true;
  }
  eng::Debug::SetLogEnabled(false);
  // A duplicate leaves here, before it can change the listener volume.
  if (!kept) return;
  // The stored switches hold from the first frame, not only once they are pressed.
  if (BgSource) BgSource->mute = !MusicIsOn();
  RestoreListenerVolume();
  MuteJingleWhileSoundIsOff();
}

// The jingle ignores the listener volume, which the win turns down, so the switch mutes it.
void SoundManager::MuteJingleWhileSoundIsOff() {
  if (WinFailSource) WinFailSource->mute = !SoundIsOn();
}

void SoundManager::SetBgSound(int WhichPanel) {
  // The numbers match PanelType, as MainMenu passes its CurrentPanel cast to int. Other values let
  // the current music play on.
  switch (WhichPanel) {
    case 1: SetBgSound(MM); break;
    case 2: SetBgSound(LS); break;
    case 3: SetBgSound(LoadingSound); break;
    default: break;
  }
}

void SoundManager::SetBgSound(audio::ClipPtr clip) { PlayOn(BgSource, clip); }
void SoundManager::BtnClick(audio::ClipPtr ClickSound) { PlayOn(BtnSorce, ClickSound); }
void SoundManager::NormalBtn() { BtnClick(Normal); }
void SoundManager::CloseBtn() { BtnClick(Close); }
void SoundManager::SelectBtn() { BtnClick(Select); }

void SoundManager::WinFail(bool win) {
  if (!WinFailSource) return;
  // The mute is taken from the stored switch again before each jingle starts.
  MuteJingleWhileSoundIsOff();
  if (win) {
    PlayOn(WinFailSource, WinSounds);
    WinFailSource->loop = true;
  } else {
    PlayOn(WinFailSource, FailSound);
  }
}

void SoundManager::MusicOnOff() {
  // With 1 stored, wasOff is true, so 0 is written and the source is unmuted; with 0 stored, 1 is
  // written and it is muted.
  const bool wasOff = eng::Prefs::GetInt(Keys::MusicStatus, 0) == 1;
  eng::Prefs::SetInt(Keys::MusicStatus, wasOff ? 0 : 1);
  if (BgSource) BgSource->mute = !wasOff;
}

void SoundManager::SoundOnOff() {
  const bool wasOff = eng::Prefs::GetInt(Keys::SoundStatus, 0) == 1;
  eng::Prefs::SetInt(Keys::SoundStatus, wasOff ? 0 : 1);
  // Silences the sources that follow the listener. The jingle ignores this volume and needs its
  // own mute below.
  audio::AudioListener::SetVolume(wasOff ? 1.0f : 0.0f);
  MuteJingleWhileSoundIsOff();
}
