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

const ads::PerTier<std::string AdmobId::*> kUnits{{&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
                                                   &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM}};

const ads::PerTier<const char*> kFailedToShow{
    {"Tarn >> Admob:rad:FailedToShow", "Tarn >> Admob:rad:FailedToShow", "Tarn >> Admob:rad:FailedToShow"}};

}  // namespace

const AdmobAdsManager::SlotInfo& AdmobAdsManager::RewardedRow() {
  using M = AdmobAdsManager;
  static const SlotInfo kRow{
      .id = ads::SlotId::RewardedVideo,
      .tag = "rad",
      .reload = &ads::LoadOf<&M::LoadRewardedVideo>,
      .failure = {ads::SwitchTest::EveryTier, ads::AfterLowFailure::RenewThenHigh, AdLoadingStatus::NoInventory,
                  E::RewardedAdNoInventory_H_ECPM, &ads::kNoInventory, &M::RenewRewardedObject},
      .refused = ads::ShowFailureRule{&kFailedToShow},
      .work = &M::RewardedWork,
      .hears = ads::Hears(A::Loaded, A::FailedToLoad, A::Opened, A::FailedToShow, A::Earned, A::Closed)};
  return kRow;
}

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
  const auto tier = RewardedRow().switches().Current();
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

// --- binders (the named handlers are in AdmobAdsManager_Handlers.cpp) ------------------------

// Once per object, so a failed high or medium object loaded again pays its reward once.
void AdmobAdsManager::BindRewardedEvents() { BindAd(RewardedRow(), Tier::High, rewardBasedVideoHighEcpm); }
void AdmobAdsManager::BindRewardedEvents2() {
  Logging::Log("Tarn >>BindRewarded2");
  BindAd(RewardedRow(), Tier::Medium, rewardBasedVideoMediumEcpm);
}
void AdmobAdsManager::BindRewardedEvents3() { BindAd(RewardedRow(), Tier::Low, rewardBasedVideoLowEcpm); }

// --- the work, on the main thread; each acts only while its own tier's switch is on ----------

void AdmobAdsManager::RewardedWork(const SlotInfo&, Tier t, A e, const std::string&) {
  if (e == A::Loaded) RewardedLoaded(t);
  if (e == A::Opened) RewardedOpened(t);
  if (e == A::Earned) RewardedEarned(t);
  if (e == A::Closed) RewardedClosed(t);
}

void AdmobAdsManager::RewardedLoaded(Tier t) {
  const SlotInfo& s = RewardedRow();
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
  const SlotInfo& s = RewardedRow();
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
  if (!late) RewardedRow().Unsubscribe(t, this);
  kReward.Write(t);
  // A copy: the callback may start another show, which replaces the slot.
  if (auto reward = NotifyReward) reward();
  kReward.Report(t);
}

void AdmobAdsManager::RewardedClosed(Tier t) {
  if (rewardedUnpaid_ && rewardedUnpaid_->tier == t) rewardedUnpaid_->closed = true;
  const SlotInfo& s = RewardedRow();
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
