// The steps the interstitial and the video ad share, read from their InterstitialSlot.
#include "ads/InterstitialSlot.h"

#include "foundation/Constantss.h"

using ads::Tier;

// Reaches an ad object through the member pointers in an InterstitialSlot, so the same steps serve
// different manager fields. LoadSlot dispatches Requested, binds the handlers and only then starts
// the load, while RenewSlotObject puts a new object in the field for a later LoadSlot to bind.
// AdPlaying and AdOver set and clear one shared flag.
std::shared_ptr<adsdk::InterstitialAd>& AdmobAdsManager::SlotObject(const InterstitialSlot& s, Tier t) {
  return this->*s.objects[t];
}

bool AdmobAdsManager::SlotLoadedAt(const InterstitialSlot& s, Tier t) {
  const auto& ad = SlotObject(s, t);
  return ad && ad->IsLoaded();
}

bool AdmobAdsManager::IsSlotReady(const InterstitialSlot& s) {
  return SlotLoadedAt(s, s.info.switches().CurrentOrLow());
}

void AdmobAdsManager::LoadSlot(const InterstitialSlot& s) {
  const SlotInfo& slot = s.info;
  if (!isAdmobInitialized || IsSlotReady(s) || slot.state().status == AdLoadingStatus::Loading ||
      !ads::RemoteConfigAllowsLoads() || !ads::NetworkReachable())
    return;
  const auto tier = slot.switches().Current();
  // With no current tier, low only gives the reference something to bind to; the next line returns
  // before the object is used.
  auto& ad = SlotObject(s, tier.value_or(Tier::Low));
  if (!tier || !ad) return;
  Dispatch(slot, *tier, ads::AdEvent::Requested);
  // Bound before LoadAd, so the handlers are in place when the load answers.
  BindAd(slot, *tier, ad);
  ad->LoadAd(adsdk::AdRequestBuilder().Build());
}

void AdmobAdsManager::RenewSlotObject(const InterstitialSlot& s, Tier t) {
  auto& ad = SlotObject(s, t);
  if (ad) ad->Destroy();
  // The reference makes this replace the manager's own field, even when it was empty and there was
  // nothing to destroy.
  ad = adsdk::InterstitialAd::Create(ADMOB_ID.*s.units[t]);
}

void AdmobAdsManager::AdPlaying(const SlotInfo&, Tier, const std::string&) { Constantss::isAdPlaying = true; }
void AdmobAdsManager::AdOver(const SlotInfo&, Tier, const std::string&) { Constantss::isAdPlaying = false; }
