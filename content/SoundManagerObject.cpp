// The sound manager's object: three child sources (music, clicks, jingle) and every clip
// from the synthesised sound library.
#include "content/Scenes.h"
#include "content/Theme.h"
#include "menus/SoundManager.h"
#include "platform/audio/Sounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace content {

namespace {
// Builds one object with three child audio sources and hands both the sources and the clips to its
// SoundManager component. The music source is the one that loops; clicks and jingles play through
// once. Nothing is started here: the builder only fills fields, and the unnamed Content parameter
// goes unused because the clips come from the sound library.
audio::AudioSource* AddSource(eng::GameObject* parent, const std::string& name, float volume, bool loop) {
  eng::GameObject* obj = eng::GameObject::Create(name);
  obj->transform().SetParent(&parent->transform(), false);
  auto* source = obj->AddComponent<audio::AudioSource>();
  source->volume = volume;
  source->loop = loop;
  return source;
}
}  // namespace

eng::GameObject* BuildSoundManager(const Content&) {
  using audio::Sound;
  Building build;
  eng::GameObject* obj = eng::GameObject::Create("SoundManager");
  auto* sm = obj->AddComponent<SoundManager>();
  sm->BgSource = AddSource(obj, "BgSource", 0.55f, true);
  sm->BtnSorce = AddSource(obj, "BtnSorce", 0.9f, false);
  sm->WinFailSource = AddSource(obj, "WinFailSource", 0.8f, false);
  // Clips are kept apart from sources: these six are music, the next four are clicks, and the last
  // two are the win and fail jingles.
  sm->Splash = audio::GetSound(Sound::MusicSplash);
  sm->MM = audio::GetSound(Sound::MusicMenu);
  sm->LS = audio::GetSound(Sound::MusicLevelMap);
  sm->GP = audio::GetSound(Sound::MusicLevel);
  sm->StP = audio::GetSound(Sound::MusicStore);
  sm->LoadingSound = audio::GetSound(Sound::MusicLoading);
  sm->Normal = audio::GetSound(Sound::ClickNormal);
  sm->Close = audio::GetSound(Sound::ClickClose);
  sm->Select = audio::GetSound(Sound::ClickSelect);
  sm->PlayS = audio::GetSound(Sound::ClickPlay);
  sm->WinSounds = audio::GetSound(Sound::Win);
  sm->FailSound = audio::GetSound(Sound::Fail);
  return obj;
}

}  // namespace content
