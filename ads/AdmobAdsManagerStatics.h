// The process-wide statics of the ads manager: every format's tier switches with their
// start values (each format starts on its high tier), the banner ready flags and the
// analytics gate. AdmobAdsManager derives from this, so `AdmobAdsManager::Interstitial_High`
// reads as the game names it; code that only needs a switch includes this header alone.
#pragma once

#include "foundation/ProcessState.h"

struct AdmobAdsManagerStatics {
  // Interstitial
  static inline bool Interstitial_High = true;
  static inline bool Interstitial_Medium = false;
  static inline bool Interstitial_Low = false;
  // Video ad
  static inline bool Video_High_Ecpm = true;
  static inline bool Video_Medium_Ecpm = false;
  static inline bool Video_Low_Ecpm = false;
  // Small banner
  static inline bool SmallBanner_High_Ecpm = true;
  static inline bool SmallBanner_Medium_Ecpm = false;
  static inline bool SmallBanner_LowEcpm = false;
  // Small adaptive banner
  static inline bool smallAdaptiveBanner_High_Ecpm = true;
  static inline bool SmallAdaptiveBanner_Medium_Ecpm = false;
  static inline bool SmallAdaptiveBanner_Low_Ecpm = false;
  // Small smart banner
  static inline bool SmallSmartBanner_High_Ecpm = true;
  static inline bool SmallSmartBanner_Medium_Ecpm = false;
  static inline bool SmallSmartBanner_Low_Ecpm = false;
  // Medium-rectangle banner
  static inline bool MediumBanner_High_Ecpm = true;
  static inline bool MediumBanner_Medium_Ecpm = false;
  static inline bool MediumBanner_Low_Ecpm = false;
  // Rewarded video
  static inline bool RewardVideo_High_ECPM = true;
  static inline bool RewardVideo_Medium_Ecpm = false;
  static inline bool RewardVideo_Low_Ecpm = false;
  // Rewarded interstitial
  static inline bool RewardInterstitial_High_ECPM = true;
  static inline bool RewardInterstitial_Medium_Ecpm = false;
  static inline bool RewardInterstitial_Low_Ecpm = false;
  // App-open ad
  static inline bool appOpen_High = true;
  static inline bool appOpen_Medium = false;
  static inline bool appOpen_Low = false;

  /// Banner ready flags (the adaptive and smart kinds keep theirs per manager object).
  static inline bool isSmallBannerLoaded = false;
  static inline bool isMediumBannerLoaded = false;

  /// True once the analytics service reported its dependencies available; gates the
  /// game's own analytics events. Written only by FirebaseHandler.
  static inline bool Check_Firebase = false;

  /// What a fresh launch puts back (ResetProcessState): the values written above.
  static inline const process::StartValues kStartValues{
      Interstitial_High, Interstitial_Medium, Interstitial_Low, Video_High_Ecpm, Video_Medium_Ecpm,
      Video_Low_Ecpm, SmallBanner_High_Ecpm, SmallBanner_Medium_Ecpm, SmallBanner_LowEcpm,
      smallAdaptiveBanner_High_Ecpm, SmallAdaptiveBanner_Medium_Ecpm, SmallAdaptiveBanner_Low_Ecpm,
      SmallSmartBanner_High_Ecpm, SmallSmartBanner_Medium_Ecpm, SmallSmartBanner_Low_Ecpm,
      MediumBanner_High_Ecpm, MediumBanner_Medium_Ecpm, MediumBanner_Low_Ecpm,
      RewardVideo_High_ECPM, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm,
      RewardInterstitial_High_ECPM, RewardInterstitial_Medium_Ecpm, RewardInterstitial_Low_Ecpm,
      appOpen_High, appOpen_Medium, appOpen_Low, isSmallBannerLoaded, isMediumBannerLoaded,
      Check_Firebase};
};
