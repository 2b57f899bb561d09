// The facade's concrete parts: the rewarded-interstitial helper and the status names.
#include "ads/MediationHandler.h"

const char* ToString(AdLoadingStatus status) {
  switch (status) {
    case AdLoadingStatus::NotLoaded: return "NotLoaded";
    case AdLoadingStatus::Loading: return "Loading";
    case AdLoadingStatus::Loaded: return "Loaded";
    case AdLoadingStatus::NoInventory: return "NoInventory";
  }
  // Reached only by a value outside the four enumerators, such as one cast from an integer.
  return "?";
}

void MediationHandler::showRewardedVideoAd(RewardUserDelegate _delegate) {
  if (IsRewardedInterstitialAdReady()) {
    ShowRewardedInterstitialAd(std::move(_delegate));
    return;
  }
  // The delegate is not passed on, so this request pays no reward; a later call must bring its
  // own.
  LoadRewardedInterstitial();
}
