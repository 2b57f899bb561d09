// What one step of one full-screen format writes at one tier, as that format's tables say:
// its debug line, its ad event ("@" + name) and, where it has one, its named analytics
// event. One table for every format; a transcript test joins the steps its scenario walks
// through (the banners build theirs from each kind's marks, BannerTest.cpp).
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "ads/AdsLaunch.h"
#include "ads/Waterfall.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {

enum class Step {
  Checked,    ///< the rewarded video's guard line before each request
  Request,    ///< a load request
  Loaded,     ///< a load answered with an ad
  NoFill,     ///< a load failed with "No fill."
  Shown,      ///< a show call that puts an ad up
  NotShown,   ///< a show call with nothing ready
  Presented,  ///< the ad is on screen
  Closed,     ///< the ad is gone
};

/// The lines of `step` of `format` at `tier`; a step a format has only once is its high tier's.
inline const Lines& Expected(Fmt format, Step step, ads::Tier tier = ads::Tier::High) {
  using F = Fmt;
  using S = Step;
  constexpr auto H = ads::Tier::High, M = ads::Tier::Medium, L = ads::Tier::Low;
  static const std::map<std::tuple<Fmt, Step, ads::Tier>, Lines> kTable = {
      // Interstitial
      {{F::Interstitial, S::Request, H},
       {"Tarn >> Admob:iad:LoadRequest_H_Ecpm", "@LoadInterstitialHighAd", "Admob_iAd_Request_H_Ecpm"}},
      {{F::Interstitial, S::Request, M},
       {"Tarn >> Admob:iad:LoadRequest_M_Ecpm", "@LoadInterstitialMediumAd", "Admob_iAd_Request_M_Ecpm"}},
      {{F::Interstitial, S::Request, L},
       {"Tarn >> Admob:iad:LoadRequest_L_Ecpm", "@LoadInterstitialLowAd", "Admob_iAd_Request_L_Ecpm"}},
      {{F::Interstitial, S::Loaded, H},
       {"Tarn >> Admob:iad:Loaded_H_Ecpm", "@InterstitialAdLoadedHigh", "Admob_iAd_Loaded_H_Ecpm"}},
      {{F::Interstitial, S::Loaded, M},
       {"Tarn >> Admob:iad:Loaded_M_Ecpm", "@InterstitialAdLoadedMedium", "Admob_iAd_Loaded_M_Ecpm"}},
      {{F::Interstitial, S::Loaded, L},
       {"Tarn >> Admob:iad:Loaded_L_Ecpm", "@InterstitialAdLoadedLow", "Admob_iAd_Loaded_L_Ecpm"}},
      {{F::Interstitial, S::NoFill, H},
       {"Tarn >> Admob:iad:NoInventory_H_Ecpm :: No fill.", "@InterstitialAdNoInventoryHigh",
        "Admob_iAd_NoInventory_H_Ecpm"}},
      {{F::Interstitial, S::NoFill, M},
       {"Tarn >> Admob:iad:NoInventory_M_Ecpm :: No fill.", "@InterstitialAdNoInventoryMedium",
        "Admob_iAd_NoInventory_M_Ecpm"}},
      {{F::Interstitial, S::NoFill, L},
       {"Tarn >> Admob:iad:NoInventory_L_Ecpm :: No fill.", "@InterstitialAdNoInventorylow",
        "Admob_iAd_NoInventory_L_Ecpm"}},
      // Video ad
      {{F::Video, S::Request, H},
       {"Tarn >> Admob:vad:LoadRequest_H_ECPM", "@LoadVideoAd_High_ECPM", "Admob_vAd_Request_H_Ecpm"}},
      {{F::Video, S::Request, M},
       {"Tarn >> Admob:vad:LoadRequest_M_ECPM", "@LoadVideoAd_Medium_ECPM", "Admob_vAd_Request_M_Ecpm"}},
      {{F::Video, S::Request, L},
       {"Tarn >> Admob:vad:LoadRequest_L_ECPM", "@LoadVideoAd_Low_ECPM", "Admob_vAd_Request_L_Ecpm"}},
      {{F::Video, S::Loaded, H}, {"Tarn >> Admob:vad:Loaded", "@VideoAdLoaded_H_ECPM", "Admob_vAd_Loaded_H_ECPM"}},
      {{F::Video, S::Loaded, M}, {"Tarn >> Admob:vad:Loaded", "@VideoAdLoaded_M_ECPM", "Admob_vAd_Loaded_M_ECPM"}},
      {{F::Video, S::Loaded, L}, {"Tarn >> Admob:vad:Loaded", "@VideoAdLoaded_L_ECPM", "Admob_vAd_Loaded_L_ECPM"}},
      {{F::Video, S::NoFill, H},
       {"Tarn >> Admob:vad:NoInventory :: No fill.", "@VideoAdNoInventory_H_ECPM", "Admob_vAd_NoInventory_H_Ecpm"}},
      {{F::Video, S::NoFill, M},
       {"Tarn >> Admob:vad:NoInventory :: No fill.", "@VideoAdNoInventory_M_ECPM", "Admob_vAd_NoInventory_M_Ecpm"}},
      {{F::Video, S::NoFill, L},
       {"Tarn >> Admob:vad:NoInventory :: No fill.", "@VideoAdNoInventory_L_ECPM", "Admob_vAd_NoInventory_L_Ecpm"}},
      {{F::Video, S::Shown, M},
       {"Tarn >> Admob:vad:ShowCall_M_Ecpm", "@ShowVideoAd_M_ECPM", "Admob_vAd_ShowCall_M_Ecpm",
        "Tarn >> Admob:vad:WillDisplay_M_Ecpm", "@VideoAdWillDisplay_M_ECPM", "Admob_vAd_WillDisplay_M_Ecpm"}},
      {{F::Video, S::Shown, L},
       {"Tarn >> Admob:vad:ShowCall_L_Ecpm", "@ShowVideoAd_L_ECPM", "Admob_vAd_ShowCall_L_Ecpm",
        "Tarn >> Admob:vad:WillDisplay_L_Ecpm", "@VideoAdWillDisplay_L_ECPM", "Admob_vAd_WillDisplay_L_Ecpm"}},
      {{F::Video, S::Presented, M},
       {"Tarn >> Admob:vad:Displayed", "@VideoAdDisplayed_M_ECPM", "Admob_vAd_Displayed_M_Ecpm"}},
      {{F::Video, S::Closed, M}, {"Tarn >> Admob:vad:Closed", "@VideoAdClosed_Medium_ECPM", "Admob_vAd_Closed_M_Ecpm"}},
      // Rewarded video
      {{F::Rewarded, S::Checked, H}, {"Tarn >> Admob:rad:Load Active 1111"}},
      {{F::Rewarded, S::Request, H},
       {"Tarn >> Admob:rad:LoadRequest_H_Ecpm", "@LoadRewardedAd_H_Ecpm", "Admob_rAd_Request_H_Ecpm"}},
      // The medium binder writes its own line between the event and the load.
      {{F::Rewarded, S::Request, M},
       {"Tarn >> Admob:rad:LoadRequest_M_Ecpm", "@LoadRewardedAd_M_Ecpm", "Admob_rAd_Request_M_Ecpm",
        "Tarn >>BindRewarded2"}},
      {{F::Rewarded, S::Request, L},
       {"Tarn >> Admob:rad:LoadRequest_L_Ecpm", "@LoadRewardedAd_L_Ecpm", "Admob_rAd_Request_L_Ecpm"}},
      {{F::Rewarded, S::Loaded, H},
       {"Tarn >> Admob:rad:Loaded_H_Ecpm", "@RewardedAdLoaded_H_Ecpm", "Admob_rAd_Loaded_H_Ecpm"}},
      {{F::Rewarded, S::Loaded, M}, {"Tarn >> Admob:rad:Loaded_M_Ecpm", "@RewardedAdLoaded_M_Ecpm"}},
      {{F::Rewarded, S::NoFill, H},
       {"Tarn >> Admob:rad:NoInventory_H_Ecpm :: No fill.", "@RewardedAdNoInventory_H_ECPM",
        "Admob_rAd_NoInventory_H_Ecpm"}},
      {{F::Rewarded, S::NoFill, M},
       {"Tarn >> Admob:rad:NoInventory_M_Ecpm :: No fill.", "@RewardedAdNoInventory_M_ECPM",
        "Admob_rAd_NoInventory_M_Ecpm"}},
      {{F::Rewarded, S::NoFill, L},
       {"Tarn >> Admob:rad:NoInventory_L_Ecpm :: No fill.", "@RewardedAdNoInventory_L_ECPM",
        "Admob_rAd_NoInventory_L_Ecpm"}},
      {{F::Rewarded, S::Shown, H},
       {"Tarn >> Admob:rad:ShowCall", "@ShowRewardedAd_H_Ecpm", "Admob_rAd_ShowCall_H_Ecpm",
        "Tarn >> Admob:rad:WillDisplay", "@RewardedAdWillDisplay_H_Ecpm", "Admob_rAd_WillDisplay_H_Ecpm",
        "Reward ?????????????????", "Reward 111111111111111111"}},
      {{F::Rewarded, S::NotShown, H},
       {"Tarn >> Admob:rad:ShowCall", "@ShowRewardedAd_H_Ecpm", "Admob_rAd_ShowCall_H_Ecpm", "Reward ?????????????????",
        "Reward 00000000000000000000000"}},
      {{F::Rewarded, S::Presented, H},
       {"Tarn >> Admob:rad:Displayed_H_Ecpm", "@RewardedAdDisplayed_H_Ecpm", "Admob_rAd_Displayed_H_Ecpm"}},
      {{F::Rewarded, S::Closed, H},
       {"Tarn >> Admob:rad:Closed_H_Ecpm", "@RewardedAdClosed_H_ECPM", "Admob_rAd_Closed_H_Ecpm"}},
      // Rewarded interstitial
      {{F::RewardedInterstitial, S::Request, H},
       {"Tarn >> Admob:riad:LoadRequest_H_Ecpm", "@LoadRewardedInterstitialAd_H_ECPM"}},
      {{F::RewardedInterstitial, S::Request, M},
       {"Tarn >> Admob:riad:LoadRequest_M_Ecpm", "@LoadRewardedInterstitialAd_M_ECPM"}},
      {{F::RewardedInterstitial, S::Loaded, H}, {"Tarn >> Admob:riad:Loaded_H_ECPM"}},
      {{F::RewardedInterstitial, S::Loaded, M}, {"Tarn >> Admob:riad:Loaded_M_ECPM"}},
      {{F::RewardedInterstitial, S::NoFill, H},
       {"Failed to load the ad. (reason: No fill.)", "Tarn >> Admob:riad:NoInventory_H_Ecpm :: No fill.",
        "@RewardedInterstitialNoInventory_H_ECPM"}},
      {{F::RewardedInterstitial, S::Shown, H},
       {"Tarn >> Admob:riad:ShowCall_H_ECPM", "@ShowRewardedInterstitialAd_H_ECPM",
        "Tarn >> Admob:riad:WillDisplay_H_ECPM", "@RewardedInterstitialAdWillDisplay_H_ECPM"}},
      // The SDK raises presented and paid together; each handler writes its line on the SDK's
      // thread at once and its work follows on the main thread.
      {{F::RewardedInterstitial, S::Presented, H},
       {"Rewarded interstitial ad has presented.", "Rewarded interstitial ad has received a paid event.",
        "Tarn >> Admob:riad:Displayed_H_Ecpm", "@RewardedInterstitialAdDisplayed_H_ECPM",
        "Tarn >> give reward to user after watching riAd_H_Ecpm", "@RewardedInterstitialAdReward_H_ECPM"}},
      {{F::RewardedInterstitial, S::Closed, H},
       {"Rewarded interstitial ad has dismissed presentation.", "Tarn >> Admob:riad:Closed_H_Ecpm",
        "@RewardedInterstitialAdClosed_H_ECPM"}},
      // App-open ad
      {{F::AppOpen, S::Request, H}, {"Tarn >> Admob:aoad:LoadRequest_H_Ecpm", "@LoadAppOpenHighAd"}},
      {{F::AppOpen, S::Request, M}, {"Tarn >> Admob:aoad:LoadRequest_M_Ecpm", "@LoadAppOpenMediumAd"}},
      {{F::AppOpen, S::Loaded, H}, {"Tarn >> Admob:aoad:Loaded_H_Ecpm", "@AppOpenAdLoadedHigh"}},
      {{F::AppOpen, S::Loaded, M}, {"Tarn >> Admob:aoad:Loaded_M_Ecpm", "@AppOpenAdLoadedMedium"}},
      {{F::AppOpen, S::NoFill, H},
       {"Failed to load the ad. (reason: No fill.)", "Tarn >> Admob:aoad:NoInventory_H_Ecpm :: No fill.",
        "@AppOpenAdNoInventoryHigh"}},
      {{F::AppOpen, S::Shown, H},
       {"True", "Tarn >> Admob:aoad:ShowCall_H_Ecpm", "@ShowAppOpenAdHigh", "Tarn >> Admob:aoad:WillDisplay_H_Ecpm"}},
      {{F::AppOpen, S::Presented, H},
       {"Displayed app open ad", "@AppOpenAdDisplayedHigh", "Tarn >> Admob:aoad:Displayed_H_Ecpm",
        "Recorded ad impression", "Received paid event. (currency: USD, value: 1500"}},
      {{F::AppOpen, S::Closed, H},
       {"Closed app open ad", "@AppOpenAdClosed_High_ECPM", "Tarn >> Admob:aoad:Closed_H_Ecpm"}},
  };
  const auto it = kTable.find({format, step, tier});
  if (it == kTable.end()) throw std::logic_error("no expected transcript for this format, step and tier");
  return it->second;
}

/// The slot's tier switches that are on, as "H", "M" and "L" in that order.
inline std::string Switches(ads::SlotId slot) {
  const ads::SlotState& s = ads::launch[slot];
  return std::string(s.high ? "H" : "") + (s.medium ? "M" : "") + (s.low ? "L" : "");
}

}  // namespace adstest
