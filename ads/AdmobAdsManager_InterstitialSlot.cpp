// The steps the interstitial and the video ad share, read from their InterstitialSlot.
#include "ads/InterstitialSlot.h"

using ads::Tier;

std::shared_ptr<adsdk::InterstitialAd>& AdmobAdsManager::SlotObject(const InterstitialSlot& s, Tier t) {
  return this->*s.objects[t];
}

bool AdmobAdsManager::IsSlotReady(const InterstitialSlot& s) {
  const auto& ad = SlotObject(s, Slot(s.slot).switches().CurrentOrLow());
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadSlot(const InterstitialSlot& s) {
  const SlotInfo& slot = Slot(s.slot);
  if (!isAdmobInitialized || IsSlotReady(s) || slot.state().status == AdLoadingStatus::Loading ||
      !ads::RemoteConfigAllowsLoads() || !ads::NetworkReachable())
    return;
  const auto tier = slot.switches().Current();
  if (!tier) return;
  s.request->Write(*tier);
  slot.Subscribe(*tier, this);
  s.request->Report(*tier);
  BindSlotTier(s, *tier);
  auto& ad = SlotObject(s, *tier);
  if (!ad) return;
  ad->LoadAd(adsdk::AdRequestBuilder().Build());
  slot.state().status = AdLoadingStatus::Loading;
}

// Once per object: an object is bound again when the waterfall comes back to its tier (and
// the video ad binds its fresh object at the close), and a second set of handlers would
// double every later line, event and close.
void AdmobAdsManager::BindSlotTier(const InterstitialSlot& s, Tier t) {
  auto& ad = SlotObject(s, t);
  if (!(this->*s.bound).Claim(t, ad)) return;
  const auto& h = s.handlers[t];
  Listen(ad->OnAdLoaded, h.loaded);
  Listen(ad->OnAdFailedToLoad, h.failed);
  Listen(ad->OnAdOpening, h.opened);
  Listen(ad->OnAdClosed, h.closed);
}

void AdmobAdsManager::ShowSlotTier(const InterstitialSlot& s, Tier t) {
  auto& ad = SlotObject(s, t);
  if (!ad || !ad->IsLoaded()) return;
  s.willDisplay->Write(t);
  s.willDisplay->Report(t);
  if (s.foregrounds) ForeGroundedAD = true;
  ad->Show();
}

void AdmobAdsManager::RenewSlotObject(const InterstitialSlot& s, Tier t) {
  auto& ad = SlotObject(s, t);
  if (ad) ad->Destroy();
  ad = adsdk::InterstitialAd::Create(ADMOB_ID.*s.units[t]);
}
