// The rewarded video (log tag rad): the ad that pays. Its load walks the tiers like the
// interstitial's; a show keeps the caller's reward callback, says at once in "LoadReward"
// whether an ad started, and the reward reaches the callback on the main thread. A closed
// ad is replaced and the waterfall reloads from the high tier.
#include "ads/AdSlot.h"
#include "ads/Logging.h"
#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"

using ads::Tier;
using E = AdmobGAEvents;
using A = ads::AdEvent;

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

// These are pointers to members, not strings, so the unit id is read from ADMOB_ID each time
// RenewRewardedObject creates an ad, not when this table is initialised.
const ads::PerTier<std::string AdmobId::*> kUnits{{&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM}};

const ads::PerTier<const char*> kFailedToShow{
    {"Tarn >> Admob:rad:FailedToShow", "Tarn >> Admob:rad:FailedToShow", "Tarn >> Admob:rad:FailedToShow"}};

}  // namespace

// What each event does to the rewarded video. Each shown ad pays once (RewardDue), also when
// the SDK raises the reward twice; a reward raised after its ad closed (RewardLate) is paid
// even though the close moved the switches, and leaves the retry event to the reload the
// close started.
const AdmobAdsManager::SlotInfo& AdmobAdsManager::RewardedRow() {
  using M = AdmobAdsManager;
  using namespace ads::words;
  static const SlotInfo kRow{
      .id = ads::SlotId::RewardedVideo,
      .tag = "rad",
      .reload = &ads::LoadOf<&M::LoadRewardedVideo>,
      .hears = ads::Hears(A::Loaded, A::FailedToLoad, A::Opened, A::FailedToShow, A::Earned, A::Closed),
      .steps = {.requested = kRequest,
                .loaded = kLoaded,
                .failedToLoad = ads::NoInventoryStep(E::RewardedAdNoInventory_H_ECPM),
                .opened = kDisplayed,
                .failedToShow = {kFailedToShow, {}},
                .earned = kReward,
                .closed = kClosed,
                .showCalled = kShowCall,
                .willDisplay = kWillDisplay},
      .rules = {.requested = {.onTier = {.status = S::Loading, .retry = R::ArmFor, .out = O::LineThenEvent}},
                .loaded = {.test = T::EveryTier,
                           .onTier = {.status = S::Loaded, .retry = R::Unsubscribe, .out = O::LineThenEvent}},
                .failedToLoad = ads::LoadFailure(T::EveryTier, V::DownThenHigh, S::NoInventory, &M::RenewLowRewarded),
                .opened = {.test = T::EveryTier,
                           .onTier = {.status = S::NotLoaded, .retry = R::Unsubscribe, .out = O::LineThenEvent}},
                .failedToShow = {.test = T::EveryTier, .onTier = {.status = S::NotLoaded, .out = O::Line}},
                .earned = {.when = &M::RewardDue,
                           .pick = &M::RewardLate,
                           .onTier = {.retry = R::Unsubscribe,
                                      .out = O::LineThenEvent,
                                      .pay = &M::PayReward,
                                      .payAt = ads::PayAt::AfterLine},
                           .picked = {.out = O::LineThenEvent, .pay = &M::PayReward, .payAt = ads::PayAt::AfterLine}},
                .closed = {.always = {.before = &M::MarkRewardedClosed},
                           .test = T::EveryTier,
                           .onTier = {.status = S::NotLoaded,
                                      .retry = R::Unsubscribe,
                                      .out = O::LineThenEvent,
                                      .move = V::ToHigh,
                                      .after = &M::RenewRewarded,
                                      .reload = true}},
                .showCalled = {.onTier = {.out = O::LineThenEvent, .keepsReward = true}},
                .willDisplay = {.when = &M::RewardedShowable,
                                .onTier = {.out = O::LineThenEvent, .foreground = true, .owes = true}}},
      .show = {.none = &M::RewardedNoTier, .notReady = &M::RewardedNotShown, .present = &M::PresentRewarded}};
  return kRow;
}

// Returns the slot itself by reference, because RenewRewardedObject assigns a new ad through it. A
// value other than High or Medium falls through to the low object.
std::shared_ptr<adsdk::RewardedAd>& AdmobAdsManager::RewardedObject(Tier t) {
  return t == Tier::High     ? rewardBasedVideoHighEcpm
         : t == Tier::Medium ? rewardBasedVideoMediumEcpm
                             : rewardBasedVideoLowEcpm;
}

bool AdmobAdsManager::IsRewardedAdReady() {
  const auto& ad = RewardedObject(RewardedRow().switches().CurrentOrLow());
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading) {
    Logging::Log("Tarn >> Admob:rad:Load Not Active 0000");
    return;
  }
  if (!ads::NetworkReachable()) return;
  Logging::Log("Tarn >> Admob:rad:Load Active 1111");
  const SlotInfo& s = RewardedRow();
  const auto tier = s.switches().Current();
  if (!tier || !RewardedObject(*tier)) return;
  Dispatch(s, *tier, A::Requested);
  static void (AdmobAdsManager::*const kBinders[])() = {&AdmobAdsManager::BindRewardedEvents,
                                                        &AdmobAdsManager::BindRewardedEvents2,
                                                        &AdmobAdsManager::BindRewardedEvents3};
  (this->*kBinders[static_cast<int>(*tier)])();
  RewardedObject(*tier)->LoadAd(adsdk::AdRequestBuilder().Build());
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate _delegate) {
  ShowSlot(RewardedRow(), {.reward = std::move(_delegate)});
}

void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
  // The manager stores this callback in its own NotifyReward, so capturing a strong pointer would
  // make it own itself. The weak pointer avoids that cycle, and the lock keeps the manager alive
  // while the reward is given.
  ShowRewardedVideo([weak = weak_from_this(), this] {
    if (auto keep = weak.lock()) EventGiveReward();
  });
}

void AdmobAdsManager::EventGiveReward() { Logging::Log("Reward Successfully Given!"); }

void AdmobAdsManager::chk(bool z) {
  Logging::Log("Reward ?????????????????");
  // Stored as 1 or 0 under LoadReward, overwriting the result of the previous show.
  eng::Prefs::SetInt(Keys::LoadReward, z ? 1 : 0);
  Logging::Log(z ? "Reward 111111111111111111" : "Reward 00000000000000000000000");
}

// --- binders (the named handlers are in AdmobAdsManager_Handlers.cpp) ------------------------

// Once per object, so a failed high or medium object loaded again pays its reward once.
void AdmobAdsManager::BindRewardedEvents() { BindAd(RewardedRow(), Tier::High, rewardBasedVideoHighEcpm); }
void AdmobAdsManager::BindRewardedEvents2() {
  Logging::Log("Tarn >>BindRewarded2");
  BindAd(RewardedRow(), Tier::Medium, rewardBasedVideoMediumEcpm);
}
void AdmobAdsManager::BindRewardedEvents3() { BindAd(RewardedRow(), Tier::Low, rewardBasedVideoLowEcpm); }

// --- the rewarded video's own actions ------------------------------------------------------------

// A show with no tier on puts up the not-available panel; one whose ad is not ready says so
// in "LoadReward", as one that put an ad up does.
void AdmobAdsManager::RewardedNoTier() {
  if (LoadingADNotAvailable) LoadingADNotAvailable->SetActive(true);
}
bool AdmobAdsManager::RewardedShowable(const SlotInfo&, Tier t) {
  const auto& ad = RewardedObject(t);
  return ad && ad->IsLoaded();
}
void AdmobAdsManager::RewardedNotShown(const SlotInfo&, Tier, const ads::ShowAsk&) { chk(false); }
void AdmobAdsManager::PresentRewarded(const SlotInfo&, Tier t, const ads::ShowAsk&) {
  RewardedObject(t)->Show();
  chk(true);
}

bool AdmobAdsManager::RewardDue(const SlotInfo& s, Tier t) { return Unpaid(s) && Unpaid(s)->tier == t; }
bool AdmobAdsManager::RewardLate(const SlotInfo& s, Tier) { return Unpaid(s)->closed; }

void AdmobAdsManager::PayReward(const SlotInfo& s, Tier, const std::string&) {
  Unpaid(s).reset();
  // A copy: the callback may start another show, which replaces the slot.
  if (auto reward = NotifyReward) reward();
}

void AdmobAdsManager::MarkRewardedClosed(const SlotInfo& s, Tier t, const std::string&) {
  if (RewardDue(s, t)) Unpaid(s)->closed = true;
}

// A closed ad, or after a failed low load the low one, is replaced (not destroyed).
void AdmobAdsManager::RenewRewarded(const SlotInfo&, Tier t, const std::string&) { RenewRewardedObject(t); }
void AdmobAdsManager::RenewLowRewarded(const SlotInfo&, Tier t, const std::string&) {
  if (t == Tier::Low) RenewRewardedObject(t);
}

// A failed load's work is the slots' one step (AdmobAdsManager_Slots.cpp); after the low
// tier it renews the low object here.
void AdmobAdsManager::RenewRewardedObject(Tier t) {
  // The new ad is neither bound nor loaded here; LoadRewardedVideo does both when the switches
  // next choose this tier.
  RewardedObject(t) = adsdk::RewardedAd::Create(ADMOB_ID.*kUnits[t]);
}
