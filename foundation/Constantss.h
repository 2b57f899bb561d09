// Process-wide switches shared by the ad code.
#pragma once

#include <string>

struct Constantss {
  /// "0" stops the loading of interstitials, videos and rewarded interstitials.
  static inline std::string adsRemoteConfigStatus = "1";
  /// True while an interstitial or video ad is on screen.
  static inline bool isAdPlaying = false;
};
