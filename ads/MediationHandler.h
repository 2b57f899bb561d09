// The one interface through which game code asks for advertisements: every ad operation
// in slot order, one loading status per ad slot (process-wide), the reward callback type
// and the banner position codes. The ads manager is its only implementation.
#pragma once

#include <cstdint>
#include <functional>

#include "ads/AdsLaunch.h"
#include "platform/adsdk/Types.h"
#include "platform/engine/Component.h"

/// Screen position of a banner: the ads SDK's own position codes.
using BannerPosition = adsdk::AdPosition;

class MediationHandler : public eng::Component {
 public:
  /// Parameterless reward callback handed to the rewarded shows; runs on the main thread.
  using RewardUserDelegate = std::function<void()>;

  // Slot statuses, held by the launch record; only the ads manager reads and writes them.
  static constinit inline AdLoadingStatus& iAdStatus = ads::launch[ads::SlotId::Interstitial].status;
  static constinit inline AdLoadingStatus& smallBannerStatus = ads::launch[ads::SlotId::SmallBanner].status;
  static constinit inline AdLoadingStatus& smallAdaptiveBannerStatus =
      ads::launch[ads::SlotId::SmallAdaptiveBanner].status;
  static constinit inline AdLoadingStatus& smallSmartBannerStatus = ads::launch[ads::SlotId::SmallSmartBanner].status;
  static constinit inline AdLoadingStatus& mediumBannerStatus = ads::launch[ads::SlotId::MediumBanner].status;
  static constinit inline AdLoadingStatus& vAdStatus = ads::launch[ads::SlotId::Video].status;
  static constinit inline AdLoadingStatus& rAdStatus = ads::launch[ads::SlotId::RewardedVideo].status;
  static constinit inline AdLoadingStatus& riAdStatus = ads::launch[ads::SlotId::RewardedInterstitial].status;
  static constinit inline AdLoadingStatus& aoAdStatus = ads::launch[ads::SlotId::AppOpen].status;

  // The operations, in slot order (1 to 31).
  virtual bool IsRewardedAdReady() = 0;
  virtual bool IsRewardedInterstitialAdReady() = 0;
  virtual bool IsMediumBannerReady() = 0;
  virtual bool IsSmallBannerReady() = 0;
  virtual bool IsSmallAdaptiveBannerReady() = 0;
  virtual bool IsSmallSmartBannerReady() = 0;
  virtual bool IsVideoAdReady() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void LoadSmallBanner() = 0;
  virtual void LoadMediumBanner() = 0;
  virtual void LoadSmallAdaptiveBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual void LoadAppOpenAd() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowSmallBanner(BannerPosition pos) = 0;
  virtual void ShowSmallAdaptiveBanner(BannerPosition pos) = 0;
  virtual void ShowSmallSmartBanner(BannerPosition pos) = 0;
  virtual void ShowMediumBanner(BannerPosition pos) = 0;
  virtual void HideSmallBannerEvent() = 0;
  virtual void HideSmallAdaptiveBannerEvent() = 0;
  virtual void HideSmallSmartBannerEvent() = 0;
  virtual void HideMediumBannerEvent() = 0;
  virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;
  virtual void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void SHowBannerAfterAppOpenAd() = 0;
  virtual void showLoading() = 0;

  // Forwarders: each calls one operation above and adds nothing.
  void ShowSbanner(BannerPosition pos) { ShowSmallBanner(pos); }
  void showSAdaptiveBanner(BannerPosition pos) { ShowSmallAdaptiveBanner(pos); }
  void ShowMbanner(BannerPosition pos) { ShowMediumBanner(pos); }
  void hideSmallBanner() { HideSmallBannerEvent(); }
  void HideSmallAdaptiveBanner() { HideSmallAdaptiveBannerEvent(); }
  void hideMediumBanner() { HideMediumBannerEvent(); }
  /// Shows a rewarded interstitial when one is ready; otherwise starts loading one and
  /// drops `_delegate`.
  void showRewardedVideoAd(RewardUserDelegate _delegate);
};
