// Process-wide switches shared by the ad code; the values are the foundation layer's launch
// record's (FoundationLaunch.h).
#pragma once

#include <string>

#include "foundation/FoundationLaunch.h"

struct Constantss {
  /// "0" stops the loading of interstitials, videos and rewarded interstitials.
  static constinit inline std::string& adsRemoteConfigStatus = foundation::launch.adsRemoteConfigStatus;
  /// True while an interstitial or video ad is on screen.
  static constinit inline bool& isAdPlaying = foundation::launch.isAdPlaying;
  /// Nothing reads or changes these two.
  static constinit inline bool& isGamePaused = foundation::launch.isGamePaused;
  static constinit inline bool& showInterstitial = foundation::launch.showInterstitial;
};
