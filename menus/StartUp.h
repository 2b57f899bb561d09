// Start-up: the splash scene (logo tweens, then the start scene after 4 s) and the start
// scene (the consent panel once per install; its revealed content leads to the menu).
#pragma once

#include <string>

#include "foundation/SharedStatics.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class StartUp : public eng::Component, public StartUpStatics {
 public:
  bool FirstScene = false;  ///< true in the splash scene, false in the start scene
  /// Splash: the animated picture. Start scene: the content revealed after consent.
  eng::Ref<eng::GameObject> startimage;
  eng::Ref<eng::GameObject> PrivacyObj;  ///< the consent panel (start scene)
  std::string PrivacyURL;                ///< the privacy-policy page

  /// Loads build index 1 (the start scene).
  void LoadSceneNow();
  void On_AgreeButton();
  void On_PrivacyButton();

  void Awake() override;

 private:
  void SplashStarts();
  void StartSceneStarts();
};
