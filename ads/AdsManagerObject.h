// Setting advertising up for a run: the test network the stand-in SDK answers from, and
// the object that carries the ads manager and FirebaseHandler, kept across scene loads. The
// main menu's content places that object on the scene's first load only; nothing may ask
// for an ad or send analytics before the player has agreed on the consent panel.
#pragma once

#include <string>

#include "ads/AdsSetup.h"
#include "platform/engine/GameObject.h"

namespace ads {

/// The existing object when an ads manager is alive; otherwise a new "AdmobAdsManager"
/// object with the records of `setup`, woken (Awake) only once its fields are set.
eng::GameObject* CreateAdsManagerObject(const AdsSetup& setup);

/// The menu's call: the object above, with the records of `contentDir`/game.json. When an
/// ads manager is alive (any later menu load) it returns that one and reads nothing. With
/// broken records it logs why, creates nothing and returns null: the game runs without ads.
eng::GameObject* PlaceAdsManager(const std::string& contentDir);

/// The analytics check for a player who has agreed: a "FirebaseHandler" object kept across
/// scene loads, unless a FirebaseHandler is alive already (then its object). Placed as soon
/// as consent is known, so its answer is in before the menu sends "MM_open".
eng::GameObject* PlaceAnalyticsCheck();

/// Makes the current engine's ads SDK answer as the test-network file `path` says (the
/// game's content/data/ads.json, or --ads FILE). Returns an empty string, or the message
/// naming the file, the field and what was expected; the SDK is then left as it was.
std::string UseTestNetwork(const std::string& path);

}  // namespace ads
