// What the interstitial and the video ad differ in. Both run the SDK's interstitial object
// through a three-tier waterfall, and share the load, the ready test of a tier's ad, the
// renewal of a closed one and the actions that mark an ad playing
// (AdmobAdsManager_InterstitialSlot.cpp).
#pragma once

#include "ads/AdSlot.h"

struct AdmobAdsManager::InterstitialSlot {
  using M = AdmobAdsManager;
  SlotInfo info;  ///< tag, rules, switches, retry events and status (AdSlot.h)
  ads::PerTier<std::shared_ptr<adsdk::InterstitialAd> M::*> objects;
  ads::PerTier<std::string AdmobId::*> units;
};
