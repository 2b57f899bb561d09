// The sound manager's object: three child sources (music, clicks, jingle) and every clip
// from the synthesised sound library.
#include <deque>
#include <utility>

#include "content/Scenes.h"
#include "content/Theme.h"
#include "menus/SoundManager.h"
#include "platform/audio/Sounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Threads.h"

namespace content {

namespace {
audio::AudioSource* AddSource(eng::GameObject* parent, const std::string& name, float volume, bool loop) {
  eng::GameObject* obj = eng::GameObject::Create(name);
  obj->transform().SetParent(&parent->transform(), false);
  auto* source = obj->AddComponent<audio::AudioSource>();
  source->volume = volume;
  source->loop = loop;
  return source;
}

// Without threads (the browser build) nothing makes the songs beside the game, and making
// one whole song in a frame held a phone's main thread for a long stretch: they are made a
// few milliseconds a frame from the first frame on (less a frame only drags it over more
// frames, each the longer for it), the splash's first and then the loading bar's (they play
// in that order), and a menu's build finishes whatever is left. The splash's song starts on
// its source once made, unless other music has been chosen meanwhile; the page makes its
// sound device at the player's first touch, so before that nothing is heard anyway.
class SongMaker : public eng::Component {
 public:
  struct Song {
    audio::ClipPtr* clip;
    audio::SoundBuild build;
    eng::Ref<audio::AudioSource> startOn;
  };
  std::deque<Song> pending;
  void Update() override {
    if (!StepFor(std::chrono::milliseconds(4), [this] { return StepOnce(); })) SetEnabled(false);
  }
  void FinishNow() {
    while (StepOnce()) {
    }
    SetEnabled(false);
  }

 private:
  bool StepOnce() {  // false once nothing is left
    if (pending.empty()) return false;
    Song& song = pending.front();
    if (song.build.Step()) {
      *song.clip = audio::GetSound(song.build.sound());
      if (audio::AudioSource* source = song.startOn.get(); source && !source->clip) {
        source->clip = *song.clip;
        source->Play();
      }
      pending.pop_front();
    }
    return true;
  }
};
}  // namespace

std::vector<audio::Sound> SoundsTakenAtOnce() {
  using audio::Sound;
  std::vector<Sound> sounds = {Sound::ClickNormal, Sound::ClickClose, Sound::ClickSelect, Sound::ClickPlay};
  // Without threads the SongMaker makes these after the first frame.
  if constexpr (eng::kHasThreads) {
    sounds.insert(sounds.begin(), Sound::MusicSplash);
    sounds.insert(sounds.end(), {Sound::Win, Sound::Fail});
  }
  return sounds;
}

eng::GameObject* BuildSoundManager(const Content&) {
  using audio::Sound;
  Building build;
  eng::GameObject* obj = eng::GameObject::Create("SoundManager");
  auto* sm = obj->AddComponent<SoundManager>();
  sm->BgSource = AddSource(obj, "BgSource", 0.55f, true);
  sm->BtnSorce = AddSource(obj, "BtnSorce", 0.9f, false);
  sm->WinFailSource = AddSource(obj, "WinFailSource", 0.8f, false);
  const std::pair<audio::ClipPtr*, Sound> songs[] = {{&sm->LoadingSound, Sound::MusicLoading},
                                                     {&sm->MM, Sound::MusicMenu},
                                                     {&sm->LS, Sound::MusicLevelMap},
                                                     {&sm->GP, Sound::MusicLevel},
                                                     {&sm->StP, Sound::MusicStore}};
  // The songs an earlier sound manager is still making are needed now.
  for (eng::GameObject* o : eng::Engine::Current().AllObjects())
    if (auto* maker = o->GetComponent<SongMaker>()) maker->FinishNow();
  if constexpr (eng::kHasThreads) {
    sm->Splash = audio::GetSound(Sound::MusicSplash);
    for (const auto& [clip, sound] : songs) *clip = audio::GetSound(sound);
    sm->WinSounds = audio::GetSound(Sound::Win);
    sm->FailSound = audio::GetSound(Sound::Fail);
  } else {
    // The jingles last: no level is played before a menu or level build has finished them.
    auto* maker = obj->AddComponent<SongMaker>();
    maker->pending.push_back({&sm->Splash, audio::SoundBuild(Sound::MusicSplash), sm->BgSource});
    for (const auto& [clip, sound] : songs) maker->pending.push_back({clip, audio::SoundBuild(sound), {}});
    maker->pending.push_back({&sm->WinSounds, audio::SoundBuild(Sound::Win), {}});
    maker->pending.push_back({&sm->FailSound, audio::SoundBuild(Sound::Fail), {}});
  }
  sm->Normal = audio::GetSound(Sound::ClickNormal);
  sm->Close = audio::GetSound(Sound::ClickClose);
  sm->Select = audio::GetSound(Sound::ClickSelect);
  sm->PlayS = audio::GetSound(Sound::ClickPlay);
  return obj;
}

}  // namespace content
