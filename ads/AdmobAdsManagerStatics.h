// The ads manager's process-wide names for its slots' tier switches, the banner ready flags
// and the analytics gate: references into the launch record (AdsLaunch.h), which holds the
// values and their start values. AdmobAdsManager derives from this, so
// `AdmobAdsManager::Interstitial_High` reads as the game names it; code that only needs a
// switch includes this header alone.
#pragma once

#include "ads/AdsLaunch.h"

struct AdmobAdsManagerStatics {
  // Interstitial
  static constinit inline bool& Interstitial_High = ads::launch[ads::SlotId::Interstitial].high;
  static constinit inline bool& Interstitial_Medium = ads::launch[ads::SlotId::Interstitial].medium;
  static constinit inline bool& Interstitial_Low = ads::launch[ads::SlotId::Interstitial].low;
  // Video ad
  static constinit inline bool& Video_High_Ecpm = ads::launch[ads::SlotId::Video].high;
  static constinit inline bool& Video_Medium_Ecpm = ads::launch[ads::SlotId::Video].medium;
  static constinit inline bool& Video_Low_Ecpm = ads::launch[ads::SlotId::Video].low;
  // Small banner
  static constinit inline bool& SmallBanner_High_Ecpm = ads::launch[ads::SlotId::SmallBanner].high;
  static constinit inline bool& SmallBanner_Medium_Ecpm = ads::launch[ads::SlotId::SmallBanner].medium;
  static constinit inline bool& SmallBanner_LowEcpm = ads::launch[ads::SlotId::SmallBanner].low;
  // Small adaptive banner
  static constinit inline bool& smallAdaptiveBanner_High_Ecpm = ads::launch[ads::SlotId::SmallAdaptiveBanner].high;
  static constinit inline bool& SmallAdaptiveBanner_Medium_Ecpm = ads::launch[ads::SlotId::SmallAdaptiveBanner].medium;
  static constinit inline bool& SmallAdaptiveBanner_Low_Ecpm = ads::launch[ads::SlotId::SmallAdaptiveBanner].low;
  // Small smart banner
  static constinit inline bool& SmallSmartBanner_High_Ecpm = ads::launch[ads::SlotId::SmallSmartBanner].high;
  static constinit inline bool& SmallSmartBanner_Medium_Ecpm = ads::launch[ads::SlotId::SmallSmartBanner].medium;
  static constinit inline bool& SmallSmartBanner_Low_Ecpm = ads::launch[ads::SlotId::SmallSmartBanner].low;
  // Medium-rectangle banner
  static constinit inline bool& MediumBanner_High_Ecpm = ads::launch[ads::SlotId::MediumBanner].high;
  static constinit inline bool& MediumBanner_Medium_Ecpm = ads::launch[ads::SlotId::MediumBanner].medium;
  static constinit inline bool& MediumBanner_Low_Ecpm = ads::launch[ads::SlotId::MediumBanner].low;
  // Rewarded video
  static constinit inline bool& RewardVideo_High_ECPM = ads::launch[ads::SlotId::RewardedVideo].high;
  static constinit inline bool& RewardVideo_Medium_Ecpm = ads::launch[ads::SlotId::RewardedVideo].medium;
  static constinit inline bool& RewardVideo_Low_Ecpm = ads::launch[ads::SlotId::RewardedVideo].low;
  // Rewarded interstitial
  static constinit inline bool& RewardInterstitial_High_ECPM = ads::launch[ads::SlotId::RewardedInterstitial].high;
  static constinit inline bool& RewardInterstitial_Medium_Ecpm = ads::launch[ads::SlotId::RewardedInterstitial].medium;
  static constinit inline bool& RewardInterstitial_Low_Ecpm = ads::launch[ads::SlotId::RewardedInterstitial].low;
  // App-open ad
  static constinit inline bool& appOpen_High = ads::launch[ads::SlotId::AppOpen].high;
  static constinit inline bool& appOpen_Medium = ads::launch[ads::SlotId::AppOpen].medium;
  static constinit inline bool& appOpen_Low = ads::launch[ads::SlotId::AppOpen].low;

  /// Banner ready flags (the adaptive and smart kinds keep theirs per manager object).
  static constinit inline bool& isSmallBannerLoaded = ads::launch.isSmallBannerLoaded;
  static constinit inline bool& isMediumBannerLoaded = ads::launch.isMediumBannerLoaded;

  /// True once the analytics service reported its dependencies available; gates the
  /// game's own analytics events. Written only by FirebaseHandler.
  static constinit inline bool& Check_Firebase = ads::launch.Check_Firebase;
};
