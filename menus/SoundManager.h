// The one sound manager of the run: background music, button clicks and the win jingle on
// three sources, and the music and sound switches stored in the save.
#pragma once

#include "menus/MenusLaunch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class SoundManager : public eng::Component {
 public:
  /// The first sound manager created; later ones destroy themselves.
  static constinit inline eng::Ref<SoundManager>& Instance = menus::launch.soundManager;

  /// Background music: ignores the listener volume and pause; muted while music is off.
  eng::Ref<audio::AudioSource> BgSource;
  /// Button clicks: follow the listener volume, so they are silent while sound is off.
  eng::Ref<audio::AudioSource> BtnSorce;
  /// The win jingle: ignores the listener volume; muted while sound is switched off.
  eng::Ref<audio::AudioSource> WinFailSource;

  // Music clips.
  audio::ClipPtr Splash, MM, LS, GP, StP, LoadingSound;
  // Click clips.
  audio::ClipPtr Normal, Close, Select, PlayS;
  // Jingles.
  audio::ClipPtr WinSounds, FailSound;

  /// Music for a main-menu panel number: 1 `MM`, 2 `LS`, 3 `LoadingSound`; others nothing.
  void SetBgSound(int WhichPanel);
  /// Puts `clip` on the music source and plays it from the start.
  void SetBgSound(audio::ClipPtr clip);
  void BtnClick(audio::ClipPtr ClickSound);
  void NormalBtn();
  void CloseBtn();
  void SelectBtn();
  /// true: the win jingle, then looping; false: the fail clip (loop flag untouched).
  void WinFail(bool win);
  void MusicOnOff();
  void SoundOnOff();

  /// Sets the listener volume to 1 while sound is switched on and to 0 while it is off.
  /// Call this wherever the game would set the listener volume back to 1.
  static void RestoreListenerVolume();
  /// Whether the stored switches say music / sound is on ("MusicStatus"/"SoundStatus" not 1).
  static bool MusicIsOn();
  static bool SoundIsOn();

  void Awake() override;

 private:
  void MuteJingleWhileSoundIsOff();
};
