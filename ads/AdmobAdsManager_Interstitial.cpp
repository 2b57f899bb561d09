// The interstitial (log tag iad): the model of the waterfall. Load, ready test and show,
// the three binders, the handlers that hand their work to the main thread, and that work.
#include "ads/AdmobGA_Helper.h"
#include "ads/InterstitialSlot.h"
#include "ads/Logging.h"
#include "foundation/Constantss.h"
#include "platform/engine/Log.h"

using ads::Tier;
using E = AdmobGAEvents;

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
  using H = InterstitialSlot::Handlers;
  static const InterstitialSlot kKind{
      .slot = kSlot,
      .bound = &M::interstitialBound_,
      .objects = {{&M::interstitial, &M::interstitial2, &M::interstitial3}},
      .units = {{&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
                 &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM}},
      .handlers = {{
          H{&M::HandleOnAdLoaded, &M::HandleOnAdFailedToLoad, &M::HandleOnAdOpened, &M::HandleOnAdClosed},
          H{&M::HandleOnAdLoaded2, &M::HandleOnAdFailedToLoad2, &M::HandleOnAdOpened2, &M::HandleOnAdClosed2},
          H{&M::HandleOnAdLoaded3, &M::HandleOnAdFailedToLoad3, &M::HandleOnAdOpened3, &M::HandleOnAdClosed3},
      }},
      .request = &kRequest,
      .willDisplay = &kWillDisplay,
      .foregrounds = true};
  return kKind;
}

bool AdmobAdsManager::IsInterstitialAdReady() { return IsSlotReady(InterstitialKind()); }

void AdmobAdsManager::LoadInterstitial() { LoadSlot(InterstitialKind()); }

void AdmobAdsManager::ShowInterstitial() {
  if (!isAdmobInitialized) return;
  const auto tier = Slot(kSlot).switches().Current();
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

// --- binders and handlers -----------------------------------------------------------------

void AdmobAdsManager::BindIntertitialEvents() { BindSlotTier(InterstitialKind(), Tier::High); }
void AdmobAdsManager::BindIntertitial2Events() { BindSlotTier(InterstitialKind(), Tier::Medium); }
void AdmobAdsManager::BindIntertitial3Events() { BindSlotTier(InterstitialKind(), Tier::Low); }

#define LE_INTERSTITIAL_HANDLERS(SUFFIX, TIER)                                       \
  void AdmobAdsManager::HandleOnAdLoaded##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.InterstitialLoaded(TIER); });                 \
  }                                                                                  \
  void AdmobAdsManager::HandleOnAdFailedToLoad##SUFFIX(const adsdk::AdError& args) { \
    HandOffFailure(kSlot, TIER, args);                                               \
  }                                                                                  \
  void AdmobAdsManager::HandleOnAdOpened##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.InterstitialOpened(TIER); });                 \
  }                                                                                  \
  void AdmobAdsManager::HandleOnAdClosed##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.InterstitialClosed(TIER); });                 \
  }

LE_INTERSTITIAL_HANDLERS(, Tier::High)
LE_INTERSTITIAL_HANDLERS(2, Tier::Medium)
LE_INTERSTITIAL_HANDLERS(3, Tier::Low)
#undef LE_INTERSTITIAL_HANDLERS

// --- the work, on the main thread ------------------------------------------------------------

// A failed load's work is the slots' one step (AdmobAdsManager_Slots.cpp).

void AdmobAdsManager::InterstitialLoaded(Tier t) {
  const SlotInfo& s = Slot(kSlot);
  auto switches = s.switches();
  if (!switches.IsOn(t)) return;
  iAdStatus = AdLoadingStatus::Loaded;
  kLoaded.Write(t);
  kLoaded.Report(t);
  s.Unsubscribe(t, this);
  switches.Only(t);
}

void AdmobAdsManager::InterstitialOpened(Tier t) {
  const SlotInfo& s = Slot(kSlot);
  iAdStatus = AdLoadingStatus::NotLoaded;
  Constantss::isAdPlaying = true;
  if (t != Tier::Low && !s.switches().IsOn(t)) return;
  kDisplayed.Report(t);
  kDisplayed.Write(t);
  s.Unsubscribe(t, this);
}

void AdmobAdsManager::InterstitialClosed(Tier t) {
  const SlotInfo& s = Slot(kSlot);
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
