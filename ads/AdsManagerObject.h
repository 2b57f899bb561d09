// Creates the object that carries the ads manager and FirebaseHandler, kept across scene
// loads. The main menu's content calls it on the scene's first load only; nothing may ask
// for an ad or send analytics before the player has agreed on the consent panel.
#pragma once

#include "ads/AdsSetup.h"
#include "platform/engine/GameObject.h"

namespace ads {

/// The existing object when an ads manager is alive; otherwise a new "AdmobAdsManager"
/// object with the records of `setup`, woken (Awake) only once its fields are set.
eng::GameObject* CreateAdsManagerObject(const AdsSetup& setup);

}  // namespace ads
