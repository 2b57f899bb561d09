// The rewarded interstitial (log tag riad), of the second family: the SDK's load hands a
// new ad object to a per-tier callback, which keeps it with a loaded flag and subscribes the
// presentation handlers. The player is paid when the ad is dismissed, whether or not the
// SDK reported an earned reward.
#include "ads/AdSlot.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "platform/engine/Log.h"

using ads::Tier;
using E = AdmobGAEvents;
using A = ads::AdEvent;

namespace {

const ads::Step kRequest{
    {"Tarn >> Admob:riad:LoadRequest_H_Ecpm", "Tarn >> Admob:riad:LoadRequest_M_Ecpm",
     "Tarn >> Admob:riad:LoadRequest_L_Ecpm"},
    {E::LoadRewardedInterstitialAd_H_ECPM, E::LoadRewardedInterstitialAd_M_ECPM, E::LoadRewardedInterstitialAd_L_ECPM}};
const ads::Step kShowCall{
    {"Tarn >> Admob:riad:ShowCall_H_ECPM", "Tarn >> Admob:riad:ShowCall_M_ECPM", "Tarn >> Admob:riad:ShowCall_L_ECPM"},
    {E::ShowRewardedInterstitialAd_H_ECPM, E::ShowRewardedInterstitialAd_M_ECPM, E::ShowRewardedInterstitialAd_L_ECPM}};
const ads::Step kWillDisplay{{"Tarn >> Admob:riad:WillDisplay_H_ECPM", "Tarn >> Admob:riad:WillDisplay_M_ECPM",
                              "Tarn >> Admob:riad:WillDisplay_L_ECPM"},
                             {E::RewardedInterstitialAdWillDisplay_H_ECPM, E::RewardedInterstitialAdWillDisplay_M_ECPM,
                              E::RewardedInterstitialAdWillDisplay_L_ECPM}};
const ads::Step kDisplayed{{"Tarn >> Admob:riad:Displayed_H_Ecpm", "Tarn >> Admob:riad:Displayed_M_Ecpm",
                            "Tarn >> Admob:riad:Displayed_L_Ecpm"},
                           {E::RewardedInterstitialAdDisplayed_H_ECPM, E::RewardedInterstitialAdDisplayed_M_ECPM,
                            E::RewardedInterstitialAdDisplayed_L_ECPM}};
const ads::Step kClosed{
    {"Tarn >> Admob:riad:Closed_H_Ecpm", "Tarn >> Admob:riad:Closed_M_Ecpm", "Tarn >> Admob:riad:Closed_L_Ecpm"},
    {E::RewardedInterstitialAdClosed_H_ECPM, E::RewardedInterstitialAdClosed_M_ECPM,
     E::RewardedInterstitialAdClosed_L_ECPM}};
const ads::Step kPaid{
    {"Tarn >> give reward to user after watching riAd_H_Ecpm", "Tarn >> give reward to user after watching riAd_M_Ecpm",
     "Tarn >> give reward to user after watching riAd_L_Ecpm"},
    {E::RewardedInterstitialAdReward_H_ECPM, E::RewardedInterstitialAdReward_M_ECPM,
     E::RewardedInterstitialAdReward_L_ECPM}};
const ads::PerTier<const char*> kLoadedLine{
    {"Tarn >> Admob:riad:Loaded_H_ECPM", "Tarn >> Admob:riad:Loaded_M_ECPM", "Tarn >> Admob:riad:Loaded_L_ECPM"}};

const ads::PerTier<std::string AdmobId::*> kUnits{{&AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM}};

const ads::PerTier<const char*> kFailedToShow{{"Tarn >> Admob:riad:FailedToShow:HECPM",
                                               "Tarn >> Admob:riad:FailedToShow:MECPM",
                                               "Tarn >> Admob:riad:FailedToShow:LECPM"}};

// Each presentation event says so on the SDK's thread as it arrives (a refused show but on high).
const char* Arrival(Tier t, A e) {
  switch (e) {
    case A::FailedToShow: return t == Tier::High ? nullptr : "Rewarded interstitial ad has failed to present.";
    case A::Opened: return "Rewarded interstitial ad has presented.";
    case A::Closed: return "Rewarded interstitial ad has dismissed presentation.";
    case A::Paid: return "Rewarded interstitial ad has received a paid event.";
    default: return nullptr;
  }
}

}  // namespace

// The refused ad is used up: counted ready, it would refuse every later load.
const AdmobAdsManager::SlotInfo& AdmobAdsManager::RewardedInterstitialRow() {
  using M = AdmobAdsManager;
  static const SlotInfo kRow{
      .id = ads::SlotId::RewardedInterstitial,
      .tag = "riad",
      .reload = &ads::LoadOf<&M::LoadRewardedInterstitial>,
      .failure = {ads::SwitchTest::Never, ads::AfterLowFailure::BackToHigh, AdLoadingStatus::NoInventory,
                  E::RewardedInterstitialNoInventory_H_ECPM, &ads::kNoInventory},
      .refused = ads::ShowFailureRule{&kFailedToShow, &M::RewardedInterstitialLoaded},
      .work = &M::RewardedInterstitialWork,
      .hears = ads::Hears(A::FailedToShow, A::Opened, A::Closed, A::Paid),
      .onArrival = &Arrival};
  return kRow;
}

AdmobAdsManager::RewardedInterstitialPtr& AdmobAdsManager::RewardedInterstitialObject(Tier t) {
  return t == Tier::High     ? rewardedInterstitialAdHighECPM
         : t == Tier::Medium ? rewardedInterstitialAdMediumECPM
                             : rewardedInterstitialAdLowECPM;
}

bool& AdmobAdsManager::RewardedInterstitialLoaded(Tier t) {
  return t == Tier::High     ? rewardedInterstitialHighECPMLoaded
         : t == Tier::Medium ? rewardedInterstitialMediumECPMLoaded
                             : rewardedInterstitialLowECPMLoaded;
}

// Any tier counts, not only the current one.
bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
  for (Tier t : ads::kTiers)
    if (RewardedInterstitialObject(t) && RewardedInterstitialLoaded(t)) return true;
  return false;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
  if (!isAdmobInitialized || IsRewardedInterstitialAdReady() || riAdStatus == AdLoadingStatus::Loading ||
      !ads::RemoteConfigAllowsLoads() || !ads::NetworkReachable())
    return;
  using M = AdmobAdsManager;
  static void (M::*const kCallbacks[])(RewardedInterstitialPtr, std::optional<adsdk::AdError>) = {
      &M::adLoadCallbackHighECPM, &M::adLoadCallbackMediumECPM, &M::adLoadCallbackLowECPM};
  RequestOnTiers(RewardedInterstitialRow(), kRequest, [this](Tier t) {
    auto callback = kCallbacks[static_cast<int>(t)];
    adsdk::RewardedInterstitialAd::Load(
        ADMOB_ID.*kUnits[t], adsdk::AdRequestBuilder().Build(),
        [weak = weak_from_this(), this, callback](RewardedInterstitialPtr ad, std::optional<adsdk::AdError> e) {
          if (auto keep = weak.lock()) (this->*callback)(std::move(ad), std::move(e));
        });
    riAdStatus = AdLoadingStatus::Loading;
  });
}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
  const auto tier = RewardedInterstitialRow().switches().Current();
  if (!tier) return;
  kShowCall.Write(*tier);
  NotifyReward = std::move(_delegate);
  kShowCall.Report(*tier);
  auto& ad = RewardedInterstitialObject(*tier);
  if (!ad || !RewardedInterstitialLoaded(*tier)) return;
  kWillDisplay.Write(*tier);
  ForeGroundedAD = true;
  kWillDisplay.Report(*tier);
  rewardedInterstitialUnpaid_ = *tier;
  ad->Show([weak = weak_from_this(), this](const adsdk::Reward& reward) {
    if (auto keep = weak.lock()) userEarnedRewardCallback(reward);
  });
}

// --- load callbacks (SDK thread) -------------------------------------------------------------

void AdmobAdsManager::adLoadCallbackHighECPM(RewardedInterstitialPtr ad, std::optional<adsdk::AdError> error) {
  AnswerLoad(RewardedInterstitialRow(), Tier::High, std::move(ad), std::move(error),
             &AdmobAdsManager::RewardedInterstitialStored);
}
void AdmobAdsManager::adLoadCallbackMediumECPM(RewardedInterstitialPtr ad, std::optional<adsdk::AdError> error) {
  AnswerLoad(RewardedInterstitialRow(), Tier::Medium, std::move(ad), std::move(error),
             &AdmobAdsManager::RewardedInterstitialStored);
}
void AdmobAdsManager::adLoadCallbackLowECPM(RewardedInterstitialPtr ad, std::optional<adsdk::AdError> error) {
  AnswerLoad(RewardedInterstitialRow(), Tier::Low, std::move(ad), std::move(error),
             &AdmobAdsManager::RewardedInterstitialStored);
}

// --- the work, on the main thread ------------------------------------------------------------

void AdmobAdsManager::RewardedInterstitialStored(Tier t, RewardedInterstitialPtr ad) {
  RewardedInterstitialObject(t) = ad;
  // Each load hands over a new object, so its events are subscribed exactly once.
  BindAd(RewardedInterstitialRow(), t, ad);
  Logging::Log(kLoadedLine[t]);
  RewardedInterstitialLoaded(t) = true;
}

// A failed load's and a refused show's work are the slots' steps (AdmobAdsManager_Slots.cpp).

void AdmobAdsManager::RewardedInterstitialWork(const SlotInfo&, Tier t, A e, const std::string&) {
  if (e == A::Opened) RewardedInterstitialPresented(t);
  if (e == A::Closed) RewardedInterstitialDismissed(t);
  if (e == A::Paid) RewardedInterstitialPaid(t);
}

void AdmobAdsManager::RewardedInterstitialPresented(Tier t) {
  const SlotInfo& s = RewardedInterstitialRow();
  if (!s.IsOn(t)) return;
  s.Unsubscribe(t, this);
  riAdStatus = AdLoadingStatus::NotLoaded;
  // An ad on screen is used up: should its dismissal never come, the next request loads anew
  // instead of finding this one ready for ever.
  RewardedInterstitialLoaded(t) = false;
  kDisplayed.Write(t);
  kDisplayed.Report(t);
}

void AdmobAdsManager::RewardedInterstitialDismissed(Tier t) {
  const SlotInfo& s = RewardedInterstitialRow();
  auto switches = s.switches();
  if (!switches.IsOn(t)) return;
  // The presentation left the slot NotLoaded: Loading now means a load asked while this ad
  // was up, and the flag, status and switches are that next ad's, not this one's.
  const bool nextAdAsked = riAdStatus == AdLoadingStatus::Loading;
  if (!nextAdAsked) {
    RewardedInterstitialLoaded(t) = false;
    riAdStatus = AdLoadingStatus::NotLoaded;
  }
  s.Unsubscribe(t, this);
  kClosed.Write(t);
  kClosed.Report(t);
  // Once per shown ad, so a dismissal raised twice pays once. A copy: the callback may start
  // another show, which replaces the slot.
  if (rewardedInterstitialUnpaid_ == t) {
    rewardedInterstitialUnpaid_.reset();
    if (auto reward = NotifyReward) reward();
  }
  if (nextAdAsked) return;
  switches.Only(Tier::High);
  LoadRewardedInterstitial();
}

void AdmobAdsManager::RewardedInterstitialPaid(Tier t) {
  const SlotInfo& s = RewardedInterstitialRow();
  auto switches = s.switches();
  if (!switches.IsOn(t)) return;
  s.Unsubscribe(t, this);
  kPaid.Write(t);
  kPaid.Report(t);
  switches.Only(t);
}
