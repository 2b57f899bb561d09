// Setting: the switches, their pictures and the two links.
#include "menus/Setting.h"

#include "menus/SoundManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace {
// A missing button or one without an Image is skipped, so a panel may leave out either switch.
void Picture(const eng::Ref<ui::Button>& button, const ui::SpritePtr& sprite) {
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<ui::Image>()) image->SetSprite(sprite);
}

void NormalClick() {
  if (SoundManager::Instance) SoundManager::Instance->NormalBtn();
}
}  // namespace

void Setting::OnEnable() {
  RefreshMusic();
  RefreshSound();
}

// The picture is chosen from the stored switch and not from a local flag, so it agrees with
// changes made elsewhere once the panel is enabled again.
void Setting::RefreshMusic() { Picture(Music, SoundManager::MusicIsOn() ? MusicOn : MusicOff); }
void Setting::RefreshSound() { Picture(Sound, SoundManager::SoundIsOn() ? SoundOn : SoundOff); }

void Setting::MusicBtn() {
  // The switch changes before the refresh reads it back. Without a sound manager nothing is stored
  // and the picture stays the same.
  if (SoundManager::Instance) SoundManager::Instance->MusicOnOff();
  RefreshMusic();
  NormalClick();
}

void Setting::SoundBtn() {
  if (SoundManager::Instance) SoundManager::Instance->SoundOnOff();
  RefreshSound();
  // Played after the switch, so turning sound on is heard and turning it off is silent.
  NormalClick();
}

void Setting::PrivacyLink() {
  eng::Application::OpenURL(PrivacyURL);
  NormalClick();
}

// The query is appended as it stands, so StorePageURL must not already carry one.
std::string Setting::RateUrl() const { return StorePageURL + "?id=" + eng::Application::identifier(); }

void Setting::RateUs() {
  eng::Application::OpenURL(RateUrl());
  NormalClick();
}

void Setting::CloseSetting() {
  if (SoundManager::Instance) SoundManager::Instance->CloseBtn();
}
