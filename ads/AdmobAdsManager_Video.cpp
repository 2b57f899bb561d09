// The video ad (log tag vad): the interstitial's scheme on its own three units, with its
// own quirks — most handler lines carry no tier, several handlers act without their switch,
// nothing moves the switches back up, and a closed ad's fresh object is bound at once.
#include "ads/InterstitialSlot.h"

using ads::Tier;
using E = AdmobGAEvents;
using A = ads::AdEvent;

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

// What each event does to the video ad: only the high tier's loaded and opening work look at
// their own switch, and nothing moves the switches back up.
const AdmobAdsManager::InterstitialSlot& AdmobAdsManager::VideoKind() {
  using M = AdmobAdsManager;
  using namespace ads::words;
  static const InterstitialSlot kKind{
      .info =
          {.id = kSlot,
           .tag = "vad",
           .reload = &ads::LoadOf<&M::LoadVideo>,
           .hears = ads::Hears(A::Loaded, A::FailedToLoad, A::Opened, A::Closed),
           .steps = {.requested = kRequest,
                     .loaded = kLoaded,
                     .failedToLoad = ads::NoInventoryStep(E::VideoAdNoInventory_H_ECPM, false),
                     .opened = kDisplayed,
                     .closed = kClosed,
                     .showCalled = kShowCall,
                     .willDisplay = kWillDisplay},
           .rules = {.requested = {.onTier = {.status = S::Loading, .retry = R::Subscribe, .out = O::LineThenEvent}},
                     .loaded = {.test = T::OnlyHigh,
                                .onTier = {.status = S::Loaded, .retry = R::Unsubscribe, .out = O::LineThenEvent}},
                     .failedToLoad = ads::LoadFailure(T::NotOnLow, ads::Move::Down),
                     .opened = {.test = T::OnlyHigh,
                                .onTier = {.status = S::NotLoaded, .out = O::LineThenEvent, .after = &M::AdPlaying}},
                     .closed = {.always = {.status = S::NotLoaded, .out = O::LineThenEvent, .after = &M::AdOver},
                                .test = T::NotOnLow,
                                .onTier = {.retry = R::Unsubscribe, .after = &M::RenewVideo}},
                     .showCalled = {.onTier = {.out = O::LineThenEvent}},
                     .willDisplay = {.when = &M::VideoShowable, .onTier = {.out = O::LineThenEvent}}},
           // No test of the SDK or the network and no foreground flag, unlike the interstitial.
           .show = {.present = &M::PresentVideo}},
      .objects = {{&M::videoAd, &M::videoAd2, &M::videoAd3}},
      .units = {{&AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
                 &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM}}};
  return kKind;
}

bool AdmobAdsManager::IsVideoAdReady() { return IsSlotReady(VideoKind()); }

void AdmobAdsManager::LoadVideo() { LoadSlot(VideoKind()); }

void AdmobAdsManager::ShowVideo() { ShowSlot(VideoKind().info, {}); }

// --- binders (the named handlers are in AdmobAdsManager_Handlers.cpp) ------------------------

void AdmobAdsManager::BindVideoEvents() { BindAd(VideoKind().info, Tier::High, videoAd); }
void AdmobAdsManager::BindVideo2Events() { BindAd(VideoKind().info, Tier::Medium, videoAd2); }
void AdmobAdsManager::BindVideo3Events() { BindAd(VideoKind().info, Tier::Low, videoAd3); }

// --- the video ad's own actions ------------------------------------------------------------------

bool AdmobAdsManager::VideoShowable(const SlotInfo&, Tier t) { return SlotLoadedAt(VideoKind(), t); }
void AdmobAdsManager::PresentVideo(const SlotInfo&, Tier t, const ads::ShowAsk&) { SlotObject(VideoKind(), t)->Show(); }

// A closed ad is used up: a fresh object on the tier's unit, bound at once.
void AdmobAdsManager::RenewVideo(const SlotInfo& s, Tier t, const std::string&) {
  RenewSlotObject(VideoKind(), t);
  BindAd(s, t, SlotObject(VideoKind(), t));
}
