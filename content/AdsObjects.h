// The advertising objects a scene holds: the object that carries the ads manager and
// FirebaseHandler, kept across scene loads, under it the notice that no ad is available, and
// the analytics check on its own.
// The main menu places that object on the scene's first load only; nothing may ask for an ad
// or send analytics before the player has agreed on the consent panel.
#pragma once

#include "content/AdsData.h"
#include "platform/engine/GameObject.h"

namespace content {

struct Content;

/// The existing object when an ads manager is alive; otherwise a new "AdmobAdsManager"
/// object with `records`, woken (Awake) only once its fields are set.
eng::GameObject* CreateAdsManagerObject(const AdsRecords& records);

/// The menu's call: the object above, with the content's records. When an ads manager is
/// alive (any later menu load) it returns that one. With broken records it logs why,
/// creates nothing and returns null: the game runs without ads.
eng::GameObject* PlaceAdsManager(const Content& c);

/// The analytics check for a player who has agreed: a "FirebaseHandler" object kept across
/// scene loads, unless a FirebaseHandler is alive already (then its object). Placed as soon
/// as consent is known, so its answer is in before the menu sends "MM_open".
eng::GameObject* PlaceAnalyticsCheck();

/// Builds the notice, switched off, under `parent` (the ads manager's object, so it lives as
/// long as the manager), and returns its object.
eng::GameObject* BuildLoadingADNotAvailable(eng::GameObject* parent);

}  // namespace content
