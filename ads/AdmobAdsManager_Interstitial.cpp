// The interstitial (log tag iad): the model of the waterfall. Load, ready test and show,
// the three binders, the handlers that hand their work to the main thread, and that work.
#include "ads/AdmobGA_Helper.h"
#include "ads/InterstitialSlot.h"
#include "ads/Logging.h"
#include "foundation/Constantss.h"
#include "platform/engine/Log.h"

using ads::Tier;
using E = AdmobGAEvents;
using A = ads::AdEvent;

namespace {

const ads::Step kRequest{{"Tarn >> Admob:iad:LoadRequest_H_Ecpm", "Tarn >> Admob:iad:LoadRequest_M_Ecpm",
                          "Tarn >> Admob:iad:LoadRequest_L_Ecpm"},
                         {E::LoadInterstitialHighAd, E::LoadInterstitialMediumAd, E::LoadInterstitialLowAd}};
const ads::Step kLoaded{
    {"Tarn >> Admob:iad:Loaded_H_Ecpm", "Tarn >> Admob:iad:Loaded_M_Ecpm", "Tarn >> Admob:iad:Loaded_L_Ecpm"},
    {E::InterstitialAdLoadedHigh, E::InterstitialAdLoadedMedium, E::InterstitialAdLoadedLow}};
const ads::Step kDisplayed{
    {"Tarn >> Admob:iad:Displayed_H_Ecpm", "Tarn >> Admob:iad:Displayed_M_Ecpm", "Tarn >> Admob:iad:Displayed_L_Ecpm"},
    {E::InterstitialAdDisplayedHigh, E::InterstitialAdDisplayedMedium, E::InterstitialAdDisplayedLow}};
const ads::Step kClosed{
    {"Tarn >> Admob:iad:Closed_H_Ecpm", "Tarn >> Admob:iad:Closed_M_Ecpm", "Tarn >> Admob:iad:Closed_L_Ecpm"},
    {E::InterstitialAdClosed_High_ECPM, E::InterstitialAdClosed_Medium_ECPM, E::InterstitialAdClosed_Low_ECPM}};
const ads::Step kShowCall{
    {"Tarn >> Admob:iad:ShowCall_H_Ecpm", "Tarn >> Admob:iad:ShowCall_M_Ecmp", "Tarn >> Admob:iad:ShowCall_L_Ecmp"},
    {E::ShowInterstitialAdHigh, E::ShowInterstitialAdMedium, E::ShowInterstitialAdLow}};
const ads::Step kWillDisplay{
    {"Tarn >> Admob:iad:WillDisplay", "Tarn >> Admob:iad:WillDisplay_M_Ecpm", "Tarn >> Admob:iad:WillDisplay"},
    {E::InterstitialAdWillDisplayHigh, E::InterstitialAdWillDisplayMedium, E::InterstitialAdWillDisplayLow}};

constexpr auto kSlot = ads::SlotId::Interstitial;

}  // namespace

const AdmobAdsManager::InterstitialSlot& AdmobAdsManager::InterstitialKind() {
  using M = AdmobAdsManager;
  static const InterstitialSlot kKind{
      .info = {.id = kSlot,
               .tag = "iad",
               .reload = &ads::LoadOf<&M::LoadInterstitial>,
               .failure = {ads::SwitchTest::EveryTier, ads::AfterLowFailure::BackToHigh, AdLoadingStatus::NoInventory,
                           E::InterstitialAdNoInventoryHigh, &ads::kNoInventory},
               .work = &M::InterstitialWork,
               .hears = ads::Hears(A::Loaded, A::FailedToLoad, A::Opened, A::Closed)},
      .objects = {{&M::interstitial, &M::interstitial2, &M::interstitial3}},
      .units = {{&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
                 &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM}},
      .request = &kRequest,
      .willDisplay = &kWillDisplay,
      .foregrounds = true};
  return kKind;
}

bool AdmobAdsManager::IsInterstitialAdReady() { return IsSlotReady(InterstitialKind()); }

void AdmobAdsManager::LoadInterstitial() { LoadSlot(InterstitialKind()); }

void AdmobAdsManager::ShowInterstitial() {
  if (!isAdmobInitialized) return;
  const auto tier = InterstitialKind().info.switches().Current();
  if (!tier) return;
  if (ads::NetworkReachable()) {
    kShowCall.Write(*tier);
    kShowCall.Report(*tier);
  } else {
    eng::Debug::Log("Tarn >> Admob:iad:ShowCall:Offline");
    AdmobGA_Helper::GA_Log(E::InterstialOffline);
  }
  ShowSlotTier(InterstitialKind(), *tier);
}

// --- binders (the named handlers are in AdmobAdsManager_Handlers.cpp) ------------------------

void AdmobAdsManager::BindIntertitialEvents() { BindAd(InterstitialKind().info, Tier::High, interstitial); }
void AdmobAdsManager::BindIntertitial2Events() { BindAd(InterstitialKind().info, Tier::Medium, interstitial2); }
void AdmobAdsManager::BindIntertitial3Events() { BindAd(InterstitialKind().info, Tier::Low, interstitial3); }

// --- the work, on the main thread ------------------------------------------------------------

// A failed load's work is the slots' one step (AdmobAdsManager_Slots.cpp).
void AdmobAdsManager::InterstitialWork(const SlotInfo&, Tier t, ads::AdEvent e, const std::string&) {
  if (e == A::Loaded) InterstitialLoaded(t);
  if (e == A::Opened) InterstitialOpened(t);
  if (e == A::Closed) InterstitialClosed(t);
}

void AdmobAdsManager::InterstitialLoaded(Tier t) {
  const SlotInfo& s = InterstitialKind().info;
  auto switches = s.switches();
  if (!switches.IsOn(t)) return;
  iAdStatus = AdLoadingStatus::Loaded;
  kLoaded.Write(t);
  kLoaded.Report(t);
  s.Unsubscribe(t, this);
  switches.Only(t);
}

void AdmobAdsManager::InterstitialOpened(Tier t) {
  const SlotInfo& s = InterstitialKind().info;
  iAdStatus = AdLoadingStatus::NotLoaded;
  Constantss::isAdPlaying = true;
  if (t != Tier::Low && !s.switches().IsOn(t)) return;
  kDisplayed.Report(t);
  kDisplayed.Write(t);
  s.Unsubscribe(t, this);
}

void AdmobAdsManager::InterstitialClosed(Tier t) {
  const SlotInfo& s = InterstitialKind().info;
  kClosed.Report(t);
  Constantss::isAdPlaying = false;
  iAdStatus = AdLoadingStatus::NotLoaded;
  auto switches = s.switches();
  if (!switches.IsOn(t)) return;
  RenewSlotObject(InterstitialKind(), t);
  s.Unsubscribe(t, this);
  switches.Only(Tier::High);
  kClosed.Write(t);
}
