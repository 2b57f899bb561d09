// The rewarded video (log tag rad): the ad that pays. Its load walks the tiers like the
// interstitial's; a show keeps the caller's reward callback, says at once in "LoadReward"
// whether an ad started, and the reward reaches the callback on the main thread. A closed
// ad is replaced and the waterfall reloads from the high tier.
#include "ads/AdSlot.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"

using ads::Tier;
using E = AdmobGAEvents;

namespace {

const ads::Step kRequest{{"Tarn >> Admob:rad:LoadRequest_H_Ecpm", "Tarn >> Admob:rad:LoadRequest_M_Ecpm",
                          "Tarn >> Admob:rad:LoadRequest_L_Ecpm"},
                         {E::LoadRewardedAd_H_Ecpm, E::LoadRewardedAd_M_Ecpm, E::LoadRewardedAd_L_Ecpm}};
const ads::Step kShowCall{
    {"Tarn >> Admob:rad:ShowCall", "Tarn >> Admob:rad:ShowCall_M_Ecpm", "Tarn >> Admob:rad:ShowCall_L_Ecpm"},
    {E::ShowRewardedAd_H_Ecpm, E::ShowRewardedAd_M_Ecpm, E::ShowRewardedAd_L_Ecpm}};
const ads::Step kWillDisplay{
    {"Tarn >> Admob:rad:WillDisplay", "Tarn >> Admob:rad:WillDisplay_M_Ecpm", "Tarn >> Admob:rad:WillDisplay_L_Ecpm"},
    {E::RewardedAdWillDisplay_H_Ecpm, E::RewardedAdWillDisplay_M_Ecpm, E::RewardedAdWillDisplay_L_Ecpm}};
const ads::Step kLoaded{
    {"Tarn >> Admob:rad:Loaded_H_Ecpm", "Tarn >> Admob:rad:Loaded_M_Ecpm", "Tarn >> Admob:rad:Loaded_L_Ecpm"},
    {E::RewardedAdLoaded_H_Ecpm, E::RewardedAdLoaded_M_Ecpm, E::RewardedAdLoaded_L_Ecpm}};
const ads::Step kDisplayed{
    {"Tarn >> Admob:rad:Displayed_H_Ecpm", "Tarn >> Admob:rad:Displayed_M_Ecpm", "Tarn >> Admob:rad:Displayed_L_ecpm"},
    {E::RewardedAdDisplayed_H_Ecpm, E::RewardedAdDisplayed_M_Ecpm, E::RewardedAdDisplayed_L_Ecpm}};
const ads::Step kReward{
    {"Tarn >> give reward to user after watching rAd_H_Ecpm", "Tarn >> give reward to user after watching rAd_M_Ecpm",
     "Tarn >> give reward to user after watching rAd_L_Ecpm"},
    {E::RewardedAdReward_H_ECPM, E::RewardedAdReward_M_ECPM, E::RewardedAdReward_L_ECPM}};
const ads::Step kClosed{
    {"Tarn >> Admob:rad:Closed_H_Ecpm", "Tarn >> Admob:rad:Closed", "Tarn >> Admob:rad:Closed_L_Ecpm"},
    {E::RewardedAdClosed_H_ECPM, E::RewardedAdClosed_M_ECPM, E::RewardedAdClosed_L_ECPM}};

const ads::PerTier<std::string AdmobId::*> kUnits{{&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM}};

constexpr auto kSlot = ads::SlotId::RewardedVideo;

}  // namespace

std::shared_ptr<adsdk::RewardedAd>& AdmobAdsManager::RewardedObject(Tier t) {
  return t == Tier::High     ? rewardBasedVideoHighEcpm
         : t == Tier::Medium ? rewardBasedVideoMediumEcpm
                             : rewardBasedVideoLowEcpm;
}

bool AdmobAdsManager::IsRewardedAdReady() {
  const auto& ad = RewardedObject(Slot(kSlot).switches().CurrentOrLow());
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading) {
    Logging::Log("Tarn >> Admob:rad:Load Not Active 0000");
    return;
  }
  if (!ads::NetworkReachable()) return;
  Logging::Log("Tarn >> Admob:rad:Load Active 1111");
  const SlotInfo& s = Slot(kSlot);
  const auto tier = s.switches().Current();
  if (!tier) return;
  s.ArmFor(*tier, this);
  kRequest.Write(*tier);
  kRequest.Report(*tier);
  static void (AdmobAdsManager::*const kBinders[])() = {&AdmobAdsManager::BindRewardedEvents,
                                                        &AdmobAdsManager::BindRewardedEvents2,
                                                        &AdmobAdsManager::BindRewardedEvents3};
  (this->*kBinders[static_cast<int>(*tier)])();
  auto& ad = RewardedObject(*tier);
  if (!ad) return;
  ad->LoadAd(adsdk::AdRequestBuilder().Build());
  rAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
  const auto tier = Slot(kSlot).switches().Current();
  if (!tier) {
    if (LoadingADNotAvailable) LoadingADNotAvailable->SetActive(true);
    return;
  }
  kShowCall.Write(*tier);
  NotifyReward = std::move(_delegate);
  kShowCall.Report(*tier);
  auto& ad = RewardedObject(*tier);
  if (!ad || !ad->IsLoaded()) {
    chk(false);
    return;
  }
  kWillDisplay.Write(*tier);
  ForeGroundedAD = true;
  kWillDisplay.Report(*tier);
  rewardedUnpaid_ = UnpaidShow{*tier};
  ad->Show();
  chk(true);
}

void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
  ShowRewardedVideo([weak = weak_from_this(), this] {
    if (auto keep = weak.lock()) EventGiveReward();
  });
}

void AdmobAdsManager::EventGiveReward() { Logging::Log("Reward Successfully Given!"); }

void AdmobAdsManager::chk(bool z) {
  Logging::Log("Reward ?????????????????");
  eng::Prefs::SetInt(Keys::LoadReward, z ? 1 : 0);
  Logging::Log(z ? "Reward 111111111111111111" : "Reward 00000000000000000000000");
}

// --- binders and handlers -----------------------------------------------------------------

void AdmobAdsManager::BindRewardedEvents() { BindRewardedTier(Tier::High); }
void AdmobAdsManager::BindRewardedEvents2() {
  Logging::Log("Tarn >>BindRewarded2");
  BindRewardedTier(Tier::Medium);
}
void AdmobAdsManager::BindRewardedEvents3() { BindRewardedTier(Tier::Low); }

// Once per object, so a failed high or medium object loaded again pays its reward once.
void AdmobAdsManager::BindRewardedTier(Tier t) {
  auto& ad = RewardedObject(t);
  if (!rewardedBound_.Claim(t, ad)) return;
  using M = AdmobAdsManager;
  struct Handlers {
    void (M::*loaded)();
    void (M::*failed)(const adsdk::AdError&);
    void (M::*opened)();
    void (M::*failedToShow)(const adsdk::AdError&);
    void (M::*rewarded)(const adsdk::Reward&);
    void (M::*closed)();
  };
  static const ads::PerTier<Handlers> kHandlers{{
      Handlers{&M::HandleRewardBasedVideoLoaded, &M::HandleRewardBasedVideoFailedToLoad,
               &M::HandleRewardBasedVideoOpened, &M::HandleRewardedAdFailedToShow, &M::HandleRewardBasedVideoRewarded,
               &M::HandleRewardBasedVideoClosed},
      Handlers{&M::HandleRewardBasedVideoLoaded2, &M::HandleRewardBasedVideoFailedToLoad2,
               &M::HandleRewardBasedVideoOpened2, &M::HandleRewardedAdFailedToShow2,
               &M::HandleRewardBasedVideoRewarded2, &M::HandleRewardBasedVideoClosed2},
      Handlers{&M::HandleRewardBasedVideoLoaded3, &M::HandleRewardBasedVideoFailedToLoad3,
               &M::HandleRewardBasedVideoOpened3, &M::HandleRewardedAdFailedToShow3,
               &M::HandleRewardBasedVideoRewarded3, &M::HandleRewardBasedVideoClosed3},
  }};
  const Handlers& h = kHandlers[t];
  Listen(ad->OnAdLoaded, h.loaded);
  Listen(ad->OnAdFailedToLoad, h.failed);
  Listen(ad->OnAdOpening, h.opened);
  Listen(ad->OnAdFailedToShow, h.failedToShow);
  Listen(ad->OnUserEarnedReward, h.rewarded);
  Listen(ad->OnAdClosed, h.closed);
}

#define LE_REWARDED_HANDLERS(SUFFIX, TIER)                                                       \
  void AdmobAdsManager::HandleRewardBasedVideoLoaded##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.RewardedLoaded(TIER); });                                 \
  }                                                                                              \
  void AdmobAdsManager::HandleRewardBasedVideoFailedToLoad##SUFFIX(const adsdk::AdError& args) { \
    HandOffFailure(kSlot, TIER, args);                                                           \
  }                                                                                              \
  void AdmobAdsManager::HandleRewardBasedVideoOpened##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.RewardedOpened(TIER); });                                 \
  }                                                                                              \
  void AdmobAdsManager::HandleRewardedAdFailedToShow##SUFFIX(const adsdk::AdError&) {            \
    HandOff([](AdmobAdsManager& m) { m.SlotFailedToShow(kSlot, TIER, ""); });                    \
  }                                                                                              \
  void AdmobAdsManager::HandleRewardBasedVideoRewarded##SUFFIX(const adsdk::Reward&) {           \
    HandOff([](AdmobAdsManager& m) { m.RewardedEarned(TIER); });                                 \
  }                                                                                              \
  void AdmobAdsManager::HandleRewardBasedVideoClosed##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.RewardedClosed(TIER); });                                 \
  }

LE_REWARDED_HANDLERS(, Tier::High)
LE_REWARDED_HANDLERS(2, Tier::Medium)
LE_REWARDED_HANDLERS(3, Tier::Low)
#undef LE_REWARDED_HANDLERS

// --- the work, on the main thread; each acts only while its own tier's switch is on ----------

void AdmobAdsManager::RewardedLoaded(Tier t) {
  const SlotInfo& s = Slot(kSlot);
  if (!s.IsOn(t)) return;
  s.Unsubscribe(t, this);
  rAdStatus = AdLoadingStatus::Loaded;
  kLoaded.Write(t);
  kLoaded.Report(t);
}

// A failed load's work is the slots' one step (AdmobAdsManager_Slots.cpp); after the low
// tier it renews the low object here.
void AdmobAdsManager::RenewRewardedObject(Tier t) {
  RewardedObject(t) = adsdk::RewardedAd::Create(ADMOB_ID.*kUnits[t]);
}

void AdmobAdsManager::RewardedOpened(Tier t) {
  const SlotInfo& s = Slot(kSlot);
  if (!s.IsOn(t)) return;
  s.Unsubscribe(t, this);
  rAdStatus = AdLoadingStatus::NotLoaded;
  kDisplayed.Write(t);
  kDisplayed.Report(t);
}

// One payment per shown ad: a reward raised twice, or for an ad no show put up, pays nothing.
// A reward raised after its ad closed is paid even though the close moved the switches, and
// leaves the retry event to the reload the close started.
void AdmobAdsManager::RewardedEarned(Tier t) {
  if (!rewardedUnpaid_ || rewardedUnpaid_->tier != t) return;
  const bool late = rewardedUnpaid_->closed;
  rewardedUnpaid_.reset();
  if (!late) Slot(kSlot).Unsubscribe(t, this);
  kReward.Write(t);
  // A copy: the callback may start another show, which replaces the slot.
  if (auto reward = NotifyReward) reward();
  kReward.Report(t);
}

void AdmobAdsManager::RewardedClosed(Tier t) {
  if (rewardedUnpaid_ && rewardedUnpaid_->tier == t) rewardedUnpaid_->closed = true;
  const SlotInfo& s = Slot(kSlot);
  auto switches = s.switches();
  if (!switches.IsOn(t)) return;
  s.Unsubscribe(t, this);
  rAdStatus = AdLoadingStatus::NotLoaded;
  kClosed.Write(t);
  kClosed.Report(t);
  RenewRewardedObject(t);
  switches.Only(Tier::High);
  LoadRewardedVideo();
}
