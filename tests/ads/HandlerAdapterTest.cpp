// Each handler the game names does, called by its name, exactly what its SDK event does
// through the adapter. One scenario per handler, played twice from the same start: once
// calling the handler, once raising the event on the tier's ad object; the transcripts and
// the slot's switches and status afterwards must be the same.
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <type_traits>

#include "tests/ads/Transcripts.h"

namespace adstest {
namespace {

using M = AdmobAdsManager;
using ads::Tier;
using S = ads::SlotId;

/// The SDK events of an ad object, by what happened.
enum class E { Loaded, FailedToLoad, Opening, FailedToShow, Reward, Closed, Paid, Impression };

// One fixed argument for each event type, shared by the call by name and by the raised event. A
// handler that writes the error or value into the transcript then writes the same text in both
// plays.
const adsdk::AdError kError{3, "No fill."};
const adsdk::AdValue kValue{"USD", 200};
const adsdk::Reward kReward{};

// The handler by its name, with its event's argument.
template <auto H>
void ByName(M& m) {
  using F = decltype(H);
  // The handler's own signature picks the call at compile time. Branches not taken are discarded,
  // so a handler without parameters never has to compile with kError. The last branch tests
  // nothing: a handler that takes some other argument stops the build there.
  if constexpr (std::is_invocable_v<F, M&>) {
    (m.*H)();
  } else if constexpr (std::is_invocable_v<F, M&, const adsdk::AdError&>) {
    (m.*H)(kError);
  } else if constexpr (std::is_invocable_v<F, M&, const adsdk::AdValue&>) {
    (m.*H)(kValue);
  } else {
    (m.*H)(kReward);
  }
}

// One row of the table: which handler to call, and which event on which object must do the same.
// Both plays get the same row, and only the way the event is delivered differs.
struct HandlerCase {
  // Also the suffix of the generated test's name, so it has to be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  S slot;
  // Chooses one of the slot's three ad objects, its binder, and the one switch that Run turns on.
  Tier tier;
  // Must be an event that the slot's kind of object can raise. A banner row with FailedToShow or
  // Reward ends in the failure at the bottom of the banner's RaiseOn.
  E event;
  // A plain function pointer, because handlers differ in signature. Each ByName instance hides
  // that difference behind the one type void(M&), which lets them all sit in one array.
  void (*call)(M&);
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes, pointers included.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

// Short names keep the table's rows narrow. Medium is Md because M already stands for the manager
// type.
constexpr Tier H = Tier::High, Md = Tier::Medium, L = Tier::Low;

// Slot, tier and event must be those the named handler really serves, or the two plays do
// different things and the row fails. In most families no number in the name means the high tier,
// 2 the medium and 3 the low; the rewarded interstitial and app-open rows spell the tier out and
// have no load events. The LeftApplication handlers are paired with the Paid event, whatever their
// name suggests.
const HandlerCase kHandlers[] = {
    {"HandleOnAdLoaded", S::Interstitial, H, E::Loaded, &ByName<&M::HandleOnAdLoaded>},
    {"HandleOnAdFailedToLoad", S::Interstitial, H, E::FailedToLoad, &ByName<&M::HandleOnAdFailedToLoad>},
    {"HandleOnAdOpened", S::Interstitial, H, E::Opening, &ByName<&M::HandleOnAdOpened>},
    {"HandleOnAdClosed", S::Interstitial, H, E::Closed, &ByName<&M::HandleOnAdClosed>},
    {"HandleOnAdLoaded2", S::Interstitial, Md, E::Loaded, &ByName<&M::HandleOnAdLoaded2>},
    {"HandleOnAdFailedToLoad2", S::Interstitial, Md, E::FailedToLoad, &ByName<&M::HandleOnAdFailedToLoad2>},
    {"HandleOnAdOpened2", S::Interstitial, Md, E::Opening, &ByName<&M::HandleOnAdOpened2>},
    {"HandleOnAdClosed2", S::Interstitial, Md, E::Closed, &ByName<&M::HandleOnAdClosed2>},
    {"HandleOnAdLoaded3", S::Interstitial, L, E::Loaded, &ByName<&M::HandleOnAdLoaded3>},
    {"HandleOnAdFailedToLoad3", S::Interstitial, L, E::FailedToLoad, &ByName<&M::HandleOnAdFailedToLoad3>},
    {"HandleOnAdOpened3", S::Interstitial, L, E::Opening, &ByName<&M::HandleOnAdOpened3>},
    {"HandleOnAdClosed3", S::Interstitial, L, E::Closed, &ByName<&M::HandleOnAdClosed3>},
    {"Video_HandleOnAdLoaded", S::Video, H, E::Loaded, &ByName<&M::Video_HandleOnAdLoaded>},
    {"Video_HandleOnAdFailedToLoad", S::Video, H, E::FailedToLoad, &ByName<&M::Video_HandleOnAdFailedToLoad>},
    {"Video_HandleOnAdOpened", S::Video, H, E::Opening, &ByName<&M::Video_HandleOnAdOpened>},
    {"Video_HandleOnAdClosed", S::Video, H, E::Closed, &ByName<&M::Video_HandleOnAdClosed>},
    {"Video_HandleOnAdLoaded2", S::Video, Md, E::Loaded, &ByName<&M::Video_HandleOnAdLoaded2>},
    {"Video_HandleOnAdFailedToLoad2", S::Video, Md, E::FailedToLoad, &ByName<&M::Video_HandleOnAdFailedToLoad2>},
    {"Video_HandleOnAdOpened2", S::Video, Md, E::Opening, &ByName<&M::Video_HandleOnAdOpened2>},
    {"Video_HandleOnAdClosed2", S::Video, Md, E::Closed, &ByName<&M::Video_HandleOnAdClosed2>},
    {"Video_HandleOnAdLoaded3", S::Video, L, E::Loaded, &ByName<&M::Video_HandleOnAdLoaded3>},
    {"Video_HandleOnAdFailedToLoad3", S::Video, L, E::FailedToLoad, &ByName<&M::Video_HandleOnAdFailedToLoad3>},
    {"Video_HandleOnAdOpened3", S::Video, L, E::Opening, &ByName<&M::Video_HandleOnAdOpened3>},
    {"Video_HandleOnAdClosed3", S::Video, L, E::Closed, &ByName<&M::Video_HandleOnAdClosed3>},
    {"SmallBanner_HandleOnAdLoaded", S::SmallBanner, H, E::Loaded, &ByName<&M::SmallBanner_HandleOnAdLoaded>},
    {"SmallBanner_HandleOnAdFailedToLoad", S::SmallBanner, H, E::FailedToLoad,
     &ByName<&M::SmallBanner_HandleOnAdFailedToLoad>},
    {"SmallBanner_HandleOnAdOpened", S::SmallBanner, H, E::Opening, &ByName<&M::SmallBanner_HandleOnAdOpened>},
    {"SmallBanner_HandleOnAdClosed", S::SmallBanner, H, E::Closed, &ByName<&M::SmallBanner_HandleOnAdClosed>},
    {"SmallBanner_HandleOnAdLoaded2", S::SmallBanner, Md, E::Loaded, &ByName<&M::SmallBanner_HandleOnAdLoaded2>},
    {"SmallBanner_HandleOnAdFailedToLoad2", S::SmallBanner, Md, E::FailedToLoad,
     &ByName<&M::SmallBanner_HandleOnAdFailedToLoad2>},
    {"SmallBanner_HandleOnAdOpened2", S::SmallBanner, Md, E::Opening, &ByName<&M::SmallBanner_HandleOnAdOpened2>},
    {"SmallBanner_HandleOnAdClosed2", S::SmallBanner, Md, E::Closed, &ByName<&M::SmallBanner_HandleOnAdClosed2>},
    {"SmallBanner_HandleOnAdLoaded3", S::SmallBanner, L, E::Loaded, &ByName<&M::SmallBanner_HandleOnAdLoaded3>},
    {"SmallBanner_HandleOnAdFailedToLoad3", S::SmallBanner, L, E::FailedToLoad,
     &ByName<&M::SmallBanner_HandleOnAdFailedToLoad3>},
    {"SmallBanner_HandleOnAdOpened3", S::SmallBanner, L, E::Opening, &ByName<&M::SmallBanner_HandleOnAdOpened3>},
    {"SmallBanner_HandleOnAdClosed3", S::SmallBanner, L, E::Closed, &ByName<&M::SmallBanner_HandleOnAdClosed3>},
    {"HandleAdLoaded", S::SmallAdaptiveBanner, H, E::Loaded, &ByName<&M::HandleAdLoaded>},
    {"HandleAdFailedToLoad", S::SmallAdaptiveBanner, H, E::FailedToLoad, &ByName<&M::HandleAdFailedToLoad>},
    {"HandleAdOpened", S::SmallAdaptiveBanner, H, E::Opening, &ByName<&M::HandleAdOpened>},
    {"HandleAdClosed", S::SmallAdaptiveBanner, H, E::Closed, &ByName<&M::HandleAdClosed>},
    {"HandleAdLeftApplication", S::SmallAdaptiveBanner, H, E::Paid, &ByName<&M::HandleAdLeftApplication>},
    {"HandleAdLoaded2", S::SmallAdaptiveBanner, Md, E::Loaded, &ByName<&M::HandleAdLoaded2>},
    {"HandleAdFailedToLoad2", S::SmallAdaptiveBanner, Md, E::FailedToLoad, &ByName<&M::HandleAdFailedToLoad2>},
    {"HandleAdOpened2", S::SmallAdaptiveBanner, Md, E::Opening, &ByName<&M::HandleAdOpened2>},
    {"HandleAdClosed2", S::SmallAdaptiveBanner, Md, E::Closed, &ByName<&M::HandleAdClosed2>},
    {"HandleAdLeftApplication2", S::SmallAdaptiveBanner, Md, E::Paid, &ByName<&M::HandleAdLeftApplication2>},
    {"HandleAdLoaded3", S::SmallAdaptiveBanner, L, E::Loaded, &ByName<&M::HandleAdLoaded3>},
    {"HandleAdFailedToLoad3", S::SmallAdaptiveBanner, L, E::FailedToLoad, &ByName<&M::HandleAdFailedToLoad3>},
    {"HandleAdOpened3", S::SmallAdaptiveBanner, L, E::Opening, &ByName<&M::HandleAdOpened3>},
    {"HandleAdClosed3", S::SmallAdaptiveBanner, L, E::Closed, &ByName<&M::HandleAdClosed3>},
    {"HandleAdLeftApplication3", S::SmallAdaptiveBanner, L, E::Paid, &ByName<&M::HandleAdLeftApplication3>},
    {"SmartBanner_HandleAdLoaded", S::SmallSmartBanner, H, E::Loaded, &ByName<&M::SmartBanner_HandleAdLoaded>},
    {"SmartBanner_HandleAdFailedToLoad", S::SmallSmartBanner, H, E::FailedToLoad,
     &ByName<&M::SmartBanner_HandleAdFailedToLoad>},
    {"SmartBanner_HandleAdOpened", S::SmallSmartBanner, H, E::Opening, &ByName<&M::SmartBanner_HandleAdOpened>},
    {"SmartBanner_HandleAdClosed", S::SmallSmartBanner, H, E::Closed, &ByName<&M::SmartBanner_HandleAdClosed>},
    {"SmartBanner_HandleAdLeftApplication", S::SmallSmartBanner, H, E::Paid,
     &ByName<&M::SmartBanner_HandleAdLeftApplication>},
    {"SmartBanner_HandleAdLoaded2", S::SmallSmartBanner, Md, E::Loaded, &ByName<&M::SmartBanner_HandleAdLoaded2>},
    {"SmartBanner_HandleAdFailedToLoad2", S::SmallSmartBanner, Md, E::FailedToLoad,
     &ByName<&M::SmartBanner_HandleAdFailedToLoad2>},
    {"SmartBanner_HandleAdOpened2", S::SmallSmartBanner, Md, E::Opening, &ByName<&M::SmartBanner_HandleAdOpened2>},
    {"SmartBanner_HandleAdClosed2", S::SmallSmartBanner, Md, E::Closed, &ByName<&M::SmartBanner_HandleAdClosed2>},
    {"SmartBanner_HandleAdLeftApplication2", S::SmallSmartBanner, Md, E::Paid,
     &ByName<&M::SmartBanner_HandleAdLeftApplication2>},
    {"SmartBanner_HandleAdLoaded3", S::SmallSmartBanner, L, E::Loaded, &ByName<&M::SmartBanner_HandleAdLoaded3>},
    {"SmartBanner_HandleAdFailedToLoad3", S::SmallSmartBanner, L, E::FailedToLoad,
     &ByName<&M::SmartBanner_HandleAdFailedToLoad3>},
    {"SmartBanner_HandleAdOpened3", S::SmallSmartBanner, L, E::Opening, &ByName<&M::SmartBanner_HandleAdOpened3>},
    {"SmartBanner_HandleAdClosed3", S::SmallSmartBanner, L, E::Closed, &ByName<&M::SmartBanner_HandleAdClosed3>},
    {"SmartBanner_HandleAdLeftApplication3", S::SmallSmartBanner, L, E::Paid,
     &ByName<&M::SmartBanner_HandleAdLeftApplication3>},
    {"MediumBanner_HandleOnAdLoaded", S::MediumBanner, H, E::Loaded, &ByName<&M::MediumBanner_HandleOnAdLoaded>},
    {"MediumBanner_HandleOnAdFailedToLoad", S::MediumBanner, H, E::FailedToLoad,
     &ByName<&M::MediumBanner_HandleOnAdFailedToLoad>},
    {"MediumBanner_HandleOnAdOpened", S::MediumBanner, H, E::Opening, &ByName<&M::MediumBanner_HandleOnAdOpened>},
    {"MediumBanner_HandleOnAdClosed", S::MediumBanner, H, E::Closed, &ByName<&M::MediumBanner_HandleOnAdClosed>},
    {"MediumBanner_HandleOnAdLoaded2", S::MediumBanner, Md, E::Loaded, &ByName<&M::MediumBanner_HandleOnAdLoaded2>},
    {"MediumBanner_HandleOnAdFailedToLoad2", S::MediumBanner, Md, E::FailedToLoad,
     &ByName<&M::MediumBanner_HandleOnAdFailedToLoad2>},
    {"MediumBanner_HandleOnAdOpened2", S::MediumBanner, Md, E::Opening, &ByName<&M::MediumBanner_HandleOnAdOpened2>},
    {"MediumBanner_HandleOnAdClosed2", S::MediumBanner, Md, E::Closed, &ByName<&M::MediumBanner_HandleOnAdClosed2>},
    {"MediumBanner_HandleOnAdLoaded3", S::MediumBanner, L, E::Loaded, &ByName<&M::MediumBanner_HandleOnAdLoaded3>},
    {"MediumBanner_HandleOnAdFailedToLoad3", S::MediumBanner, L, E::FailedToLoad,
     &ByName<&M::MediumBanner_HandleOnAdFailedToLoad3>},
    {"MediumBanner_HandleOnAdOpened3", S::MediumBanner, L, E::Opening, &ByName<&M::MediumBanner_HandleOnAdOpened3>},
    {"MediumBanner_HandleOnAdClosed3", S::MediumBanner, L, E::Closed, &ByName<&M::MediumBanner_HandleOnAdClosed3>},
    {"HandleRewardBasedVideoLoaded", S::RewardedVideo, H, E::Loaded, &ByName<&M::HandleRewardBasedVideoLoaded>},
    {"HandleRewardBasedVideoFailedToLoad", S::RewardedVideo, H, E::FailedToLoad,
     &ByName<&M::HandleRewardBasedVideoFailedToLoad>},
    {"HandleRewardBasedVideoOpened", S::RewardedVideo, H, E::Opening, &ByName<&M::HandleRewardBasedVideoOpened>},
    {"HandleRewardedAdFailedToShow", S::RewardedVideo, H, E::FailedToShow, &ByName<&M::HandleRewardedAdFailedToShow>},
    {"HandleRewardBasedVideoRewarded", S::RewardedVideo, H, E::Reward, &ByName<&M::HandleRewardBasedVideoRewarded>},
    {"HandleRewardBasedVideoClosed", S::RewardedVideo, H, E::Closed, &ByName<&M::HandleRewardBasedVideoClosed>},
    {"HandleRewardBasedVideoLoaded2", S::RewardedVideo, Md, E::Loaded, &ByName<&M::HandleRewardBasedVideoLoaded2>},
    {"HandleRewardBasedVideoFailedToLoad2", S::RewardedVideo, Md, E::FailedToLoad,
     &ByName<&M::HandleRewardBasedVideoFailedToLoad2>},
    {"HandleRewardBasedVideoOpened2", S::RewardedVideo, Md, E::Opening, &ByName<&M::HandleRewardBasedVideoOpened2>},
    {"HandleRewardedAdFailedToShow2", S::RewardedVideo, Md, E::FailedToShow,
     &ByName<&M::HandleRewardedAdFailedToShow2>},
    {"HandleRewardBasedVideoRewarded2", S::RewardedVideo, Md, E::Reward, &ByName<&M::HandleRewardBasedVideoRewarded2>},
    {"HandleRewardBasedVideoClosed2", S::RewardedVideo, Md, E::Closed, &ByName<&M::HandleRewardBasedVideoClosed2>},
    {"HandleRewardBasedVideoLoaded3", S::RewardedVideo, L, E::Loaded, &ByName<&M::HandleRewardBasedVideoLoaded3>},
    {"HandleRewardBasedVideoFailedToLoad3", S::RewardedVideo, L, E::FailedToLoad,
     &ByName<&M::HandleRewardBasedVideoFailedToLoad3>},
    {"HandleRewardBasedVideoOpened3", S::RewardedVideo, L, E::Opening, &ByName<&M::HandleRewardBasedVideoOpened3>},
    {"HandleRewardedAdFailedToShow3", S::RewardedVideo, L, E::FailedToShow, &ByName<&M::HandleRewardedAdFailedToShow3>},
    {"HandleRewardBasedVideoRewarded3", S::RewardedVideo, L, E::Reward, &ByName<&M::HandleRewardBasedVideoRewarded3>},
    {"HandleRewardBasedVideoClosed3", S::RewardedVideo, L, E::Closed, &ByName<&M::HandleRewardBasedVideoClosed3>},
    {"RewardedInterstitialHandleAdFailedToPresentHighECPM", S::RewardedInterstitial, H, E::FailedToShow,
     &ByName<&M::RewardedInterstitialHandleAdFailedToPresentHighECPM>},
    {"RewardedInterstitialHandleAdDidPresentHighECPM", S::RewardedInterstitial, H, E::Opening,
     &ByName<&M::RewardedInterstitialHandleAdDidPresentHighECPM>},
    {"RewardedInterstitialHandleAdDidDismissHighECPM", S::RewardedInterstitial, H, E::Closed,
     &ByName<&M::RewardedInterstitialHandleAdDidDismissHighECPM>},
    {"RewardedInterstitialHandlePaidEventHighECPM", S::RewardedInterstitial, H, E::Paid,
     &ByName<&M::RewardedInterstitialHandlePaidEventHighECPM>},
    {"RewardedInterstitialHandleAdFailedToPresentMediumECPM", S::RewardedInterstitial, Md, E::FailedToShow,
     &ByName<&M::RewardedInterstitialHandleAdFailedToPresentMediumECPM>},
    {"RewardedInterstitialHandleAdDidPresentMediumECPM", S::RewardedInterstitial, Md, E::Opening,
     &ByName<&M::RewardedInterstitialHandleAdDidPresentMediumECPM>},
    {"RewardedInterstitialHandleAdDidDismissMediumECPM", S::RewardedInterstitial, Md, E::Closed,
     &ByName<&M::RewardedInterstitialHandleAdDidDismissMediumECPM>},
    {"RewardedInterstitialHandlePaidEventMediumECPM", S::RewardedInterstitial, Md, E::Paid,
     &ByName<&M::RewardedInterstitialHandlePaidEventMediumECPM>},
    {"RewardedInterstitialHandleAdFailedToPresentLowECPM", S::RewardedInterstitial, L, E::FailedToShow,
     &ByName<&M::RewardedInterstitialHandleAdFailedToPresentLowECPM>},
    {"RewardedInterstitialHandleAdDidPresentLowECPM", S::RewardedInterstitial, L, E::Opening,
     &ByName<&M::RewardedInterstitialHandleAdDidPresentLowECPM>},
    {"RewardedInterstitialHandleAdDidDismissLowECPM", S::RewardedInterstitial, L, E::Closed,
     &ByName<&M::RewardedInterstitialHandleAdDidDismissLowECPM>},
    {"RewardedInterstitialHandlePaidEventLowECPM", S::RewardedInterstitial, L, E::Paid,
     &ByName<&M::RewardedInterstitialHandlePaidEventLowECPM>},
    {"HandleAppOpenAdDidDismissFullScreenContentHighECPM", S::AppOpen, H, E::Closed,
     &ByName<&M::HandleAppOpenAdDidDismissFullScreenContentHighECPM>},
    {"HandleAppOpenAdFailedToPresentFullScreenContentHighECPM", S::AppOpen, H, E::FailedToShow,
     &ByName<&M::HandleAppOpenAdFailedToPresentFullScreenContentHighECPM>},
    {"HandleAppOpenAdDidPresentFullScreenContentHighECPM", S::AppOpen, H, E::Opening,
     &ByName<&M::HandleAppOpenAdDidPresentFullScreenContentHighECPM>},
    {"HandleAppOpenAdDidRecordImpressionHighECPM", S::AppOpen, H, E::Impression,
     &ByName<&M::HandleAppOpenAdDidRecordImpressionHighECPM>},
    {"HandleAppOpenPaidEventHighECPM", S::AppOpen, H, E::Paid, &ByName<&M::HandleAppOpenPaidEventHighECPM>},
    {"HandleAppOpenAdDidDismissFullScreenContentMediumECPM", S::AppOpen, Md, E::Closed,
     &ByName<&M::HandleAppOpenAdDidDismissFullScreenContentMediumECPM>},
    {"HandleAppOpenAdFailedToPresentFullScreenContentMediumECPM", S::AppOpen, Md, E::FailedToShow,
     &ByName<&M::HandleAppOpenAdFailedToPresentFullScreenContentMediumECPM>},
    {"HandleAppOpenAdDidPresentFullScreenContentMediumECPM", S::AppOpen, Md, E::Opening,
     &ByName<&M::HandleAppOpenAdDidPresentFullScreenContentMediumECPM>},
    {"HandleAppOpenAdDidRecordImpressionMediumECPM", S::AppOpen, Md, E::Impression,
     &ByName<&M::HandleAppOpenAdDidRecordImpressionMediumECPM>},
    {"HandleAppOpenPaidEventMediumECPM", S::AppOpen, Md, E::Paid, &ByName<&M::HandleAppOpenPaidEventMediumECPM>},
    {"HandleAppOpenAdDidDismissFullScreenContentLowECPM", S::AppOpen, L, E::Closed,
     &ByName<&M::HandleAppOpenAdDidDismissFullScreenContentLowECPM>},
    {"HandleAppOpenAdFailedToPresentFullScreenContentLowECPM", S::AppOpen, L, E::FailedToShow,
     &ByName<&M::HandleAppOpenAdFailedToPresentFullScreenContentLowECPM>},
    {"HandleAppOpenAdDidPresentFullScreenContentLowECPM", S::AppOpen, L, E::Opening,
     &ByName<&M::HandleAppOpenAdDidPresentFullScreenContentLowECPM>},
    {"HandleAppOpenAdDidRecordImpressionLowECPM", S::AppOpen, L, E::Impression,
     &ByName<&M::HandleAppOpenAdDidRecordImpressionLowECPM>},
    {"HandleAppOpenPaidEventLowECPM", S::AppOpen, L, E::Paid, &ByName<&M::HandleAppOpenPaidEventLowECPM>},
};

// A choice, not an array of member pointers (see SlotFailureTest.cpp).
template <class T>
T Pick(Tier t, T h, T m, T l) {
  // Anything that is neither high nor medium counts as low. The result is a copy, which suits
  // pointers that are only read or called.
  return t == H ? h : t == Md ? m : l;
}
// Like Pick, but it hands back the chosen variable itself, so that View's caller can assign to the
// manager's member.
template <class T>
T& PickRef(Tier t, T& h, T& m, T& l) {
  // All three operands are lvalues of one type, so the conditional is an lvalue too and the
  // reference binds to the member, not to a temporary.
  return t == H ? h : t == Md ? m : l;
}

// Rests on the order of the SlotId enumerators: every banner slot has to come at or after
// SmallBanner, and every full-screen slot before it. A full-screen slot added at the end would be
// sent to View and the banner events.
bool IsBanner(S s) { return s >= S::SmallBanner; }

// Gives the manager's current object for the slot and tier as the common base type, so one RaiseOn
// serves all five full-screen kinds. The pointer is returned by value: the caller's copy keeps the
// ad alive while its event runs, even if a handler replaces the manager's own pointer.
std::shared_ptr<adsdk::FullScreenAd> FullScreen(M& m, S s, Tier t) {
  switch (s) {
    case S::Interstitial: return Pick(t, m.interstitial, m.interstitial2, m.interstitial3);
    case S::Video: return Pick(t, m.videoAd, m.videoAd2, m.videoAd3);
    case S::RewardedVideo:
      return Pick(t, m.rewardBasedVideoHighEcpm, m.rewardBasedVideoMediumEcpm, m.rewardBasedVideoLowEcpm);
    case S::RewardedInterstitial: return m.RewardedInterstitialObject(t);
    case S::AppOpen: return m.AppOpenObject(t);
    // Banner slots have no full-screen object. Run dereferences the result, so it comes here only
    // after IsBanner has said no.
    default: return nullptr;
  }
}

// Returns the manager's own pointer by reference, because Bind fills it in when the tier has no
// view yet. The manager's binder, called next, can then find the view in its usual place.
std::shared_ptr<adsdk::BannerView>& View(M& m, S s, Tier t) {
  switch (s) {
    case S::SmallBanner: return PickRef(t, m.SmallBanner_High_ECPM, m.SmallBanner_Medium_ECPM, m.SmallBanner_Low_ECPM);
    case S::SmallAdaptiveBanner:
      return PickRef(t, m.SmallAdaptiveBannerhighEcpm, m.SmallAdaptiveBannerMediumEcpm, m.SmallAdaptiveBannerLowEcpm);
    case S::SmallSmartBanner:
      return PickRef(t, m.SmallSmartBannerHighEcpm, m.SmallSmartBannermediumEcpm, m.SmallSmartBannerLowEcpm);
    // Stands for the medium banner, but any slot not listed above lands here as well. Callers
    // therefore check IsBanner first; Bind does so in the same condition, where a false left side
    // keeps View from being called.
    default: return PickRef(t, m.MediumBannerHighEcpm, m.MediumBannerMediumEcpm, m.MediumBannerLowEcpm);
  }
}

using Binder = void (M::*)();

// Finds the manager's method that subscribes the handlers to the events of one slot and tier.
// Naming Binder in each Pick gives the three addresses one common type.
Binder BinderOf(S s, Tier t) {
  switch (s) {
    case S::Interstitial:
      return Pick<Binder>(t, &M::BindIntertitialEvents, &M::BindIntertitial2Events, &M::BindIntertitial3Events);
    case S::Video: return Pick<Binder>(t, &M::BindVideoEvents, &M::BindVideo2Events, &M::BindVideo3Events);
    case S::RewardedVideo:
      return Pick<Binder>(t, &M::BindRewardedEvents, &M::BindRewardedEvents2, &M::BindRewardedEvents3);
    case S::AppOpen:
      return Pick<Binder>(t, &M::BindAppOpenEventsHighECPM, &M::BindAppOpenEventsMediumECPM,
                          &M::BindAppOpenEventsLowECPM);
    case S::SmallBanner:
      return Pick<Binder>(t, &M::BindSmallBannerEvents, &M::BindSmallBannerEvents2, &M::BindSmallBannerEvents3);
    case S::SmallAdaptiveBanner:
      return Pick<Binder>(t, &M::BindSmallAdaptiveBannerEvents, &M::BindSmallAdaptiveBannerEvents2,
                          &M::BindSmallAdaptiveBannerEvents3);
    case S::SmallSmartBanner:
      return Pick<Binder>(t, &M::BindSmallSmartBannerEvents, &M::BindSmallSmartBannerEvents2,
                          &M::BindSmallSmartBannerEvents3);
    case S::MediumBanner:
      return Pick<Binder>(t, &M::BindMediumBannerEvents, &M::BindMediumBannerEvents2, &M::BindMediumBannerEvents3);
    // The rewarded interstitial has no binder here, since its load callback takes that place. Bind
    // returns before it gets this far for that slot; calling a null member pointer would be
    // undefined.
    default: return nullptr;
  }
}

// Raises the event straight on the ad object, with no load or show behind it, so that what follows
// is the work of its subscribers. There is no default: an enumerator added to E without a case
// here would raise nothing.
void RaiseOn(adsdk::FullScreenAd& ad, E e) {
  switch (e) {
    case E::Loaded: ad.OnAdLoaded.Raise(); break;
    case E::FailedToLoad: ad.OnAdFailedToLoad.Raise(kError); break;
    case E::Opening: ad.OnAdOpening.Raise(); break;
    case E::FailedToShow: ad.OnAdFailedToShow.Raise(kError); break;
    case E::Reward: ad.OnUserEarnedReward.Raise(kReward); break;
    case E::Closed: ad.OnAdClosed.Raise(); break;
    case E::Paid: ad.OnAdPaid.Raise(kValue); break;
    case E::Impression: ad.OnAdImpressionRecorded.Raise(); break;
  }
}

// The overload for banners, whose load events have names of their own and whose opening and
// closing are those of full-screen content. The static type of the object passed in selects it.
void RaiseOn(adsdk::BannerView& view, E e) {
  switch (e) {
    case E::Loaded: view.OnBannerAdLoaded.Raise(); break;
    case E::FailedToLoad: view.OnBannerAdLoadFailed.Raise(kError); break;
    case E::Opening: view.OnAdFullScreenContentOpened.Raise(); break;
    case E::Closed: view.OnAdFullScreenContentClosed.Raise(); break;
    case E::Paid: view.OnAdPaid.Raise(kValue); break;
    case E::Impression: view.OnAdImpressionRecorded.Raise(); break;
    // FailedToShow and Reward arrive here. The failure is not fatal, so the play runs on to its
    // end, but the test is marked as failed and a wrong table row cannot pass unnoticed.
    default: ADD_FAILURE() << "a banner view raises no such event";
  }
}

/// One play of a case's scenario: the manager started, the tier's ad object there and bound,
/// the slot on that tier; then the event, by name or from the ad object.
class Play : public AdsTest {
 public:
  // GoogleTest declares this pure virtual, and Play is made by hand as a local object, so it needs
  // a body to be a complete class. The test's work is in Run, which the caller starts itself.
  void TestBody() override {}

  // Plays the scenario once and returns what the event left in the transcript, plus a closing line
  // with the slot's state. Every step apart from the delivery of the event is the same for both
  // values of byName, so a difference in the result comes from the delivery.
  Lines Run(const HandlerCase& c, bool byName) {
    // Starting up and then waiting lets the manager's own first loads settle, so that their
    // results do not arrive in the middle of the event under test.
    Boot();
    Wait();
    // Comes before the switches are set, because loading and binding run manager code that may
    // change the slot's state. The short wait after it lets any work still queued finish as well.
    Bind(c.slot, c.tier);
    Wait(0.05);
    ads::SlotState& slot = ads::launch[c.slot];
    // Exactly one switch ends up on. For a medium row high is false, medium true and low false,
    // whatever the start-up loads had left there.
    slot.high = c.tier == H;
    slot.medium = c.tier == Md;
    slot.low = c.tier == L;
    // Comes after the switches, because ShowRewardedVideo is given no tier and has to find it in
    // the manager's state.
    if (c.event == E::Reward) Watch(c.tier);
    // Throws away the lines written by the start-up, the binding and the showing. If they stayed,
    // the check that the event left some trace would pass for a handler that does nothing.
    transcript.Take();
    if (byName) {
      c.call(*manager);
    } else if (IsBanner(c.slot)) {
      RaiseOn(*View(*manager, c.slot, c.tier), c.event);
    } else {
      RaiseOn(*FullScreen(*manager, c.slot, c.tier), c.event);
    }
    // Handlers may queue work or start a reload. Both plays wait equally long, so the same
    // follow-up lines have time to arrive in each.
    Wait();
    Lines out = transcript.Take();
    // Added in every play, so that a change of state which logs nothing is still compared. It also
    // means the result is never empty: an event without any effect on the transcript gives exactly
    // one line.
    out.push_back("switches " + Switches(c.slot) + ", status " + ToString(slot.status));
    return out;
  }

 private:
  // The second family's objects come from a load of their own; a banner's view from a load
  // or, at a tier not loaded yet, made here.
  void Bind(S s, Tier t) {
    M& m = *manager;
    // A freshly loaded ad is passed to the tier's own load callback, with no error, as a
    // successful load would do it. The high tier's unit serves for every tier, since the unit is
    // only needed to get an object; the callback decides which tier receives it.
    if (s == S::RewardedInterstitial) {
      auto ad = Loaded<adsdk::RewardedInterstitialAd>([&](auto done) {
        adsdk::RewardedInterstitialAd::Load(m.ADMOB_ID.ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM,
                                            adsdk::AdRequestBuilder().Build(), done);
      });
      (m.*Pick<decltype(&M::adLoadCallbackHighECPM)>(t, &M::adLoadCallbackHighECPM, &M::adLoadCallbackMediumECPM,
                                                     &M::adLoadCallbackLowECPM))(ad, std::nullopt);
      return;
    }
    // Here the object is put straight into the manager's place for the tier, without a load
    // callback, and the binder on the last line then subscribes to it. The high unit again serves
    // all three tiers.
    if (s == S::AppOpen) {
      m.AppOpenObject(t) = Loaded<adsdk::AppOpenAd>([&](auto done) {
        adsdk::AppOpenAd::Load(m.ADMOB_ID.ADMOB_APPOPEN_AD_ID_HIGH_ECPM, adsdk::ScreenOrientation::Landscape,
                               adsdk::AdRequestBuilder().Build(), done);
      });
    }
    // A view that the start-up has already made is kept. Only an empty place gets a new one,
    // because the binder and later RaiseOn both need a view to work on.
    if (IsBanner(s) && !View(m, s, t))
      View(m, s, t) = adsdk::BannerView::Create("banner-unit", adsdk::AdSize::Banner(), adsdk::AdPosition::Top);
    (m.*BinderOf(s, t))();
  }

  // The object a load hands over, on the SDK's thread.
  template <class Ad, class Load>
  std::shared_ptr<Ad> Loaded(Load load) {
    // A promise cannot be copied, but the callback that holds it is: the load lambdas pass it on
    // as a named value. Sharing the promise lets all copies of the callback answer the same
    // future.
    auto handed = std::make_shared<std::promise<std::shared_ptr<Ad>>>();
    auto got = handed->get_future();
    // The error is dropped on purpose of the check below: a failed load hands over a null ad, and
    // that is what gets reported. The promise takes one value only, and a second set_value would
    // throw.
    load([handed](std::shared_ptr<Ad> ad, std::optional<adsdk::AdError>) { handed->set_value(std::move(ad)); });
    // Polls with a zero wait, so this thread never blocks between looks and the driver can go on
    // running the frames that the load may depend on.
    driver.RunUntil([&] { return got.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 1.0);
    auto ad = got.valid() ? got.get() : nullptr;
    // EXPECT and not ASSERT, because the fatal form returns without a value and so compiles only
    // in functions returning void.
    EXPECT_TRUE(ad) << "the SDK handed over no object";
    return ad;
  }

  // A reward is paid only for an ad on screen: the tier's rewarded ad loaded and shown.
  void Watch(Tier t) {
    auto ad = manager->RewardedObject(t);
    // The start-up may have loaded this tier already, and then that ad is used. Otherwise a load
    // is started here, and the next line polls until the ad reports that it is ready.
    if (!ad->IsLoaded()) ad->LoadAd(adsdk::AdRequestBuilder().Build());
    driver.RunUntil([&] { return ad->IsLoaded(); }, 1.0);
    Wait(0.05);
    // The callback writes a line instead of counting, so that a payment shows up in the transcript
    // and is compared along with everything else. It captures nothing and so can safely outlive
    // this call.
    manager->ShowRewardedVideo([] { eng::Debug::Log("paid"); });
    // Lets the lines of the opening arrive now, so that Run's Take clears them before the reward
    // is raised.
    Wait(0.05);
  }
};

// Not derived from AdsTest: each test needs two separate starts, and the Play objects bring their
// own.
class HandlerByName : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerByName, DoesWhatItsSdkEventDoesThroughTheAdapter) {
  const HandlerCase& c = GetParam();
  Lines byName, fromSdk;
  {
    // The inner scope destroys this Play, fixture and all, before the second one is built. Two
    // alive at once could meet in the state they share, such as ads::launch. Only the returned
    // lines outlive the scope.
    Play play;
    byName = play.Run(c, true);
  }
  {
    Play play;
    fromSdk = play.Run(c, false);
  }
  // The switches line is always there, so a size of 1 means that the event logged nothing. Without
  // this check, two equally silent plays would count as a match.
  EXPECT_GT(byName.size(), 1u) << "the scenario shows nothing of the event";
  // Compares the whole lists, so the order of the lines matters as well as their text, and the
  // last line compares the switches and the status.
  EXPECT_EQ(byName, fromSdk);
}

// Makes one test for each row of the table, so a new handler needs only a new row. The lambda
// names each test after its handler, which lets a filter pick out a single one.
INSTANTIATE_TEST_SUITE_P(Handlers, HandlerByName, ::testing::ValuesIn(kHandlers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adstest
