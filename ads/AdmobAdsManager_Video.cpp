// The video ad (log tag vad): the interstitial's scheme on its own three units, with its
// own quirks — most handler lines carry no tier, several handlers act without their switch,
// nothing moves the switches back up, and a closed ad's fresh object is bound at once.
#include "ads/AdmobGA_Helper.h"
#include "ads/InterstitialSlot.h"
#include "ads/Logging.h"
#include "foundation/Constantss.h"

using ads::Tier;
using E = AdmobGAEvents;

namespace {

const ads::Step kRequest{{"Tarn >> Admob:vad:LoadRequest_H_ECPM", "Tarn >> Admob:vad:LoadRequest_M_ECPM",
                          "Tarn >> Admob:vad:LoadRequest_L_ECPM"},
                         {E::LoadVideoAd_High_ECPM, E::LoadVideoAd_Medium_ECPM, E::LoadVideoAd_Low_ECPM}};
const ads::Step kLoaded{{"Tarn >> Admob:vad:Loaded", "Tarn >> Admob:vad:Loaded", "Tarn >> Admob:vad:Loaded"},
                        {E::VideoAdLoaded_H_ECPM, E::VideoAdLoaded_M_ECPM, E::VideoAdLoaded_L_ECPM}};
const ads::Step kDisplayed{
    {"Tarn >> Admob:vad:Displayed_H_ECPM", "Tarn >> Admob:vad:Displayed", "Tarn >> Admob:vad:Displayed"},
    {E::VideoAdDisplayed_H_ECPM, E::VideoAdDisplayed_M_ECPM, E::VideoAdDisplayed_L_ECPM}};
const ads::Step kClosed{{"Tarn >> Admob:vad:Closed", "Tarn >> Admob:vad:Closed", "Tarn >> Admob:vad:Closed"},
                        {E::VideoAdClosed_High_ECPM, E::VideoAdClosed_Medium_ECPM, E::VideoAdClosed_Low_ECPM}};
const ads::Step kShowCall{
    {"Tarn >> Admob:vad:ShowCall_H_Ecpm", "Tarn >> Admob:vad:ShowCall_M_Ecpm", "Tarn >> Admob:vad:ShowCall_L_Ecpm"},
    {E::ShowVideoAd_H_ECPM, E::ShowVideoAd_M_ECPM, E::ShowVideoAd_L_ECPM}};
const ads::Step kWillDisplay{
    {"Tarn >> Admob:vad:WillDisplay", "Tarn >> Admob:vad:WillDisplay_M_Ecpm", "Tarn >> Admob:vad:WillDisplay_L_Ecpm"},
    {E::VideoAdWillDisplay_H_ECPM, E::VideoAdWillDisplay_M_ECPM, E::VideoAdWillDisplay_L_ECPM}};

constexpr auto kSlot = ads::SlotId::Video;

}  // namespace

const AdmobAdsManager::InterstitialSlot& AdmobAdsManager::VideoKind() {
  using M = AdmobAdsManager;
  using H = InterstitialSlot::Handlers;
  static const InterstitialSlot kKind{
      .slot = kSlot,
      .bound = &M::videoBound_,
      .objects = {{&M::videoAd, &M::videoAd2, &M::videoAd3}},
      .units = {{&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
                 &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM}},
      .handlers = {{
          H{&M::Video_HandleOnAdLoaded, &M::Video_HandleOnAdFailedToLoad, &M::Video_HandleOnAdOpened,
            &M::Video_HandleOnAdClosed},
          H{&M::Video_HandleOnAdLoaded2, &M::Video_HandleOnAdFailedToLoad2, &M::Video_HandleOnAdOpened2,
            &M::Video_HandleOnAdClosed2},
          H{&M::Video_HandleOnAdLoaded3, &M::Video_HandleOnAdFailedToLoad3, &M::Video_HandleOnAdOpened3,
            &M::Video_HandleOnAdClosed3},
      }},
      .request = &kRequest,
      .willDisplay = &kWillDisplay,
      .foregrounds = false};
  return kKind;
}

bool AdmobAdsManager::IsVideoAdReady() { return IsSlotReady(VideoKind()); }

void AdmobAdsManager::LoadVideo() { LoadSlot(VideoKind()); }

// No initialisation or network test and no ForeGroundedAD, unlike the interstitial.
void AdmobAdsManager::ShowVideo() {
  const auto tier = Slot(kSlot).switches().Current();
  if (!tier) return;
  kShowCall.Write(*tier);
  kShowCall.Report(*tier);
  ShowSlotTier(VideoKind(), *tier);
}

// --- binders and handlers -----------------------------------------------------------------

void AdmobAdsManager::BindVideoEvents() { BindSlotTier(VideoKind(), Tier::High); }
void AdmobAdsManager::BindVideo2Events() { BindSlotTier(VideoKind(), Tier::Medium); }
void AdmobAdsManager::BindVideo3Events() { BindSlotTier(VideoKind(), Tier::Low); }

#define LE_VIDEO_HANDLERS(SUFFIX, TIER)                                                    \
  void AdmobAdsManager::Video_HandleOnAdLoaded##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.VideoLoaded(TIER); });                              \
  }                                                                                        \
  void AdmobAdsManager::Video_HandleOnAdFailedToLoad##SUFFIX(const adsdk::AdError& args) { \
    HandOffFailure(kSlot, TIER, args);                                                     \
  }                                                                                        \
  void AdmobAdsManager::Video_HandleOnAdOpened##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.VideoOpened(TIER); });                              \
  }                                                                                        \
  void AdmobAdsManager::Video_HandleOnAdClosed##SUFFIX() {                                 \
    HandOff([](AdmobAdsManager& m) { m.VideoClosed(TIER); });                              \
  }

LE_VIDEO_HANDLERS(, Tier::High)
LE_VIDEO_HANDLERS(2, Tier::Medium)
LE_VIDEO_HANDLERS(3, Tier::Low)
#undef LE_VIDEO_HANDLERS

// --- the work, on the main thread ------------------------------------------------------------

// Only the high tier's loaded and opening work look at their own switch; a failed load's
// work is the slots' one step (AdmobAdsManager_Slots.cpp).

void AdmobAdsManager::VideoLoaded(Tier t) {
  if (t == Tier::High && !Video_High_Ecpm) return;
  const SlotInfo& s = Slot(kSlot);
  vAdStatus = AdLoadingStatus::Loaded;
  kLoaded.Write(t);
  kLoaded.Report(t);
  s.Unsubscribe(t, this);
}

void AdmobAdsManager::VideoOpened(Tier t) {
  if (t == Tier::High && !Video_High_Ecpm) return;
  vAdStatus = AdLoadingStatus::NotLoaded;
  kDisplayed.Write(t);
  kDisplayed.Report(t);
  Constantss::isAdPlaying = true;
}

void AdmobAdsManager::VideoClosed(Tier t) {
  const SlotInfo& s = Slot(kSlot);
  if (t == Tier::Low || s.switches().IsOn(t)) {
    RenewSlotObject(VideoKind(), t);
    BindSlotTier(VideoKind(), t);
    s.Unsubscribe(t, this);
  }
  vAdStatus = AdLoadingStatus::NotLoaded;
  kClosed.Write(t);
  kClosed.Report(t);
  Constantss::isAdPlaying = false;
}
