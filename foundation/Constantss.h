// Process-wide switches shared by the ad code.
#pragma once

#include <string>

#include "foundation/ProcessState.h"

struct Constantss {
  /// "0" stops the loading of interstitials, videos and rewarded interstitials.
  static inline std::string adsRemoteConfigStatus = "1";
  /// True while an interstitial or video ad is on screen.
  static inline bool isAdPlaying = false;
  /// Nothing reads or changes these two.
  static inline bool isGamePaused = false;
  static inline bool showInterstitial = true;
  static inline const process::StartValues kStartValues{adsRemoteConfigStatus, isAdPlaying, isGamePaused,
                                                        showInterstitial};
};
