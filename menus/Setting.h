// A settings panel (main menu and level scene): music and sound switches whose pictures
// show the stored state, the privacy-policy link and rate-us.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

class Setting : public eng::Component {
 public:
  eng::Ref<ui::Button> Music;
  eng::Ref<ui::Button> Sound;
  ui::SpritePtr MusicOn, MusicOff, SoundOn, SoundOff;
  std::string PrivacyURL;    ///< the privacy-policy page
  std::string StorePageURL;  ///< the app store's app-details page; "?id=<package>" is added

  void MusicBtn();
  void SoundBtn();
  void PrivacyLink();
  void RateUs();
  /// Only the close click: the panel's owner hides it.
  void CloseSetting();

  /// The address RateUs opens.
  std::string RateUrl() const;

  void OnEnable() override;

 private:
  void RefreshMusic();
  void RefreshSound();
};
