// The rewarded interstitial (log tag riad), of the second family: the SDK's load hands a
// new ad object to a per-tier callback, which keeps it with a loaded flag and subscribes the
// presentation handlers. The player is paid when the ad is dismissed, whether or not the
// SDK reported an earned reward.
#include "ads/AdSlot.h"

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

// What each event does to the rewarded interstitial. An ad on screen, or refused, is used up
// (RewardedInterstitialUsedUp): counted ready, a refused one would refuse every later load,
// and one whose dismissal never comes would be found ready for ever. The player is paid once
// per shown ad when it is dismissed; a load asked while the ad was up (NextAdAsked) keeps the
// flag, status and switches, which are that next ad's.
const AdmobAdsManager::SlotInfo& AdmobAdsManager::RewardedInterstitialRow() {
  using M = AdmobAdsManager;
  using namespace ads::words;
  static const SlotInfo kRow{
      .id = ads::SlotId::RewardedInterstitial,
      .tag = "riad",
      .reload = &ads::LoadOf<&M::LoadRewardedInterstitial>,
      .hears = ads::Hears(A::FailedToShow, A::Opened, A::Closed, A::Paid),
      .onArrival = &Arrival,
      .steps = {.requested = kRequest,
                .loaded = {kLoadedLine, {}},
                .failedToLoad = ads::NoInventoryStep(E::RewardedInterstitialNoInventory_H_ECPM),
                .opened = kDisplayed,
                .failedToShow = {kFailedToShow, {}},
                .closed = kClosed,
                .paid = kPaid,
                .showCalled = kShowCall,
                .willDisplay = kWillDisplay},
      .rules = {.requested = {.test = T::EveryTier,
                              .onTier = {.status = S::Loading, .retry = R::ArmFor, .out = O::LineThenEvent}},
                .loaded = {.onTier = {.out = O::Line, .after = &M::RewardedInterstitialReady}},
                .failedToLoad = ads::LoadFailure(T::None, V::DownThenHigh),
                .opened = {.test = T::EveryTier,
                           .onTier = {.status = S::NotLoaded,
                                      .retry = R::Unsubscribe,
                                      .out = O::LineThenEvent,
                                      .after = &M::RewardedInterstitialUsedUp}},
                .failedToShow = {.test = T::EveryTier,
                                 .onTier = {.status = S::NotLoaded,
                                            .out = O::Line,
                                            .after = &M::RewardedInterstitialUsedUp}},
                .closed = {.test = T::EveryTier,
                           .pick = &M::NextAdAsked,
                           .onTier = {.before = &M::RewardedInterstitialUsedUp,
                                      .status = S::NotLoaded,
                                      .retry = R::Unsubscribe,
                                      .out = O::LineThenEvent,
                                      .pay = &M::PayRewardedInterstitial,
                                      .move = V::ToHigh,
                                      .reload = true},
                           .picked = {.retry = R::Unsubscribe,
                                      .out = O::LineThenEvent,
                                      .pay = &M::PayRewardedInterstitial}},
                .paid = {.test = T::EveryTier,
                         .onTier = {.retry = R::Unsubscribe, .out = O::LineThenEvent, .move = V::OnlyThis}},
                .showCalled = {.onTier = {.out = O::LineThenEvent, .keepsReward = true}},
                .willDisplay = {.when = &M::RewardedInterstitialShowable,
                                .onTier = {.out = O::LineThenEvent, .foreground = true, .owes = true}}},
      .show = {.present = &M::PresentRewardedInterstitial}};
  return kRow;
}

// Returns the member by reference, because RewardedInterstitialStored assigns through it. A value
// that is neither High nor Medium lands on Low.
AdmobAdsManager::RewardedInterstitialPtr& AdmobAdsManager::RewardedInterstitialObject(Tier t) {
  return t == Tier::High     ? rewardedInterstitialAdHighECPM
         : t == Tier::Medium ? rewardedInterstitialAdMediumECPM
                             : rewardedInterstitialAdLowECPM;
}

// Kept apart from the object: after a presentation or a refused show the object stays in place
// while its flag is false, so the pointer alone does not prove that an ad can be shown.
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
  RequestOnTiers(RewardedInterstitialRow(), [this](Tier t) {
    auto callback = kCallbacks[static_cast<int>(t)];
    adsdk::RewardedInterstitialAd::Load(
        ADMOB_ID.*kUnits[t], adsdk::AdRequestBuilder().Build(),
        [weak = weak_from_this(), this, callback](RewardedInterstitialPtr ad, std::optional<adsdk::AdError> e) {
          if (auto keep = weak.lock()) (this->*callback)(std::move(ad), std::move(e));
        });
  });
}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
  ShowSlot(RewardedInterstitialRow(), {.reward = std::move(_delegate)});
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

// --- the loaded object, on the main thread -----------------------------------------------------

void AdmobAdsManager::RewardedInterstitialStored(Tier t, RewardedInterstitialPtr ad) {
  RewardedInterstitialObject(t) = ad;
  // Each load hands over a new object, so its events are subscribed exactly once.
  BindAd(RewardedInterstitialRow(), t, ad);
  Dispatch(RewardedInterstitialRow(), t, A::Loaded);
}

// --- the rewarded interstitial's own actions --------------------------------------------------------

void AdmobAdsManager::RewardedInterstitialReady(const SlotInfo&, Tier t, const std::string&) {
  RewardedInterstitialLoaded(t) = true;
}
void AdmobAdsManager::RewardedInterstitialUsedUp(const SlotInfo&, Tier t, const std::string&) {
  RewardedInterstitialLoaded(t) = false;
}

// The presentation left the slot NotLoaded: Loading now means a load asked while the ad was up.
bool AdmobAdsManager::NextAdAsked(const SlotInfo&, Tier) { return riAdStatus == AdLoadingStatus::Loading; }

bool AdmobAdsManager::RewardedInterstitialShowable(const SlotInfo&, Tier t) {
  return RewardedInterstitialObject(t) && RewardedInterstitialLoaded(t);
}
void AdmobAdsManager::PresentRewardedInterstitial(const SlotInfo&, Tier t, const ads::ShowAsk&) {
  RewardedInterstitialObject(t)->Show([weak = weak_from_this(), this](const adsdk::Reward& reward) {
    if (auto keep = weak.lock()) userEarnedRewardCallback(reward);
  });
}

// Once per shown ad, so a dismissal raised twice pays once. A copy: the callback may start
// another show, which replaces the slot.
void AdmobAdsManager::PayRewardedInterstitial(const SlotInfo& s, Tier t, const std::string&) {
  if (!Unpaid(s) || Unpaid(s)->tier != t) return;
  Unpaid(s).reset();
  if (auto reward = NotifyReward) reward();
}
