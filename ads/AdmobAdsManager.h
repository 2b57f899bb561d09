// The ads manager: the facade's one implementation. It starts the ads SDK, creates the ad
// objects from the active identifier record and serves nine ad slots, each through a
// three-tier waterfall (Waterfall.h). The SDK raises events on its worker thread; every
// handler here only hands its work to the SDK's main-thread executor, so all state below
// is read and written on the main thread. Start-up and lifecycle are in AdmobAdsManager.cpp,
// each format in its own AdmobAdsManager_<Format>.cpp.
#pragma once

#include <memory>
#include <string>

#include "ads/AdmobAdsManagerStatics.h"
#include "ads/AdmobId.h"
#include "ads/MediationHandler.h"
#include "ads/Waterfall.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/engine/GameObject.h"

class AdmobAdsManager : public MediationHandler, public AdmobAdsManagerStatics {
 public:
  // --- callback types of the retry events (all parameterless, see ads::Callback) --------
  using MediumECPM = ads::Callback;
  using LowECPM = ads::Callback;
  using VideoMediumECPM = ads::Callback;
  using VideoLowECPM = ads::Callback;
  using RewardVideoMediumEcpm = ads::Callback;
  using RewardVideoLowEcpm = ads::Callback;
  using RewardInterstitialMediumEcpm = ads::Callback;
  using RewardInterstitialLowEcpm = ads::Callback;
  using AppOpenMediumECPM = ads::Callback;
  using AppOpenLowECPM = ads::Callback;
  using SmallBannerMediumEcpm = ads::Callback;
  using SmallBannerLowECPM = ads::Callback;
  using SmallAdaptiveBannerMediumECPM = ads::Callback;
  using SmallAdaptiveBannerLowECPM = ads::Callback;
  using SmallSmartBannerMediumECPM = ads::Callback;
  using SmallSmartBannerLowECPM = ads::Callback;
  using MediumBannerMediumECPM = ads::Callback;
  using MediumBannerLowECPM = ads::Callback;

  // --- retry events: fired after a high-tier / a medium-tier load failure ----------------
  static inline ads::Event<MediumECPM> mediumECPM;
  static inline ads::Event<LowECPM> lowEcpm;
  static inline ads::Event<VideoMediumECPM> videomediumEcpm;
  static inline ads::Event<VideoLowECPM> videoLowEcpm;
  static inline ads::Event<RewardVideoMediumEcpm> RewardVideoMediumECPM;
  static inline ads::Event<RewardVideoLowEcpm> RewardVideoLowECPM;
  static inline ads::Event<RewardInterstitialMediumEcpm> RewardInterstitialMediumECPM;
  static inline ads::Event<RewardInterstitialLowEcpm> RewardInterstitialLowECPM;
  static inline ads::Event<AppOpenMediumECPM> appOpenMediumECPM;
  static inline ads::Event<AppOpenLowECPM> appOpenLowECPM;
  static inline ads::Event<SmallBannerMediumEcpm> SmallBannerMediumECPM;
  static inline ads::Event<SmallBannerLowECPM> SmallBannerLowEcpm;
  static inline ads::Event<SmallAdaptiveBannerMediumECPM> SmallAdaptivebannerMediumEcpm;
  static inline ads::Event<SmallAdaptiveBannerLowECPM> SmallAdaptivebannerLowEcpm;
  static inline ads::Event<SmallSmartBannerMediumECPM> SmallsmartBannermediumEcpm;
  static inline ads::Event<SmallSmartBannerLowECPM> SmallsmartBannerLowEcpm;
  static inline ads::Event<MediumBannerMediumECPM> MediumbannerMediumEcpm;
  static inline ads::Event<MediumBannerLowECPM> MediumbannerLowEcpm;

  /// The most recent ads manager (the newer one replaces the reference).
  static inline eng::Ref<AdmobAdsManager> Instance;
  /// The reward callback of the latest rewarded show of either kind; never cleared.
  static inline RewardUserDelegate NotifyReward;

  /// Every static of the ads subsystem back to its start value (a fresh launch, in tests).
  static void ResetStatics();

  // --- identifier records (scene data) ------------------------------------------------
  AdmobId AndroidAdmob_ID;
  AdmobId TestAdmob_ID;
  AdmobId ADMOB_ID;  ///< the active record, chosen when the object is created
  bool enableTestAds = false;

  // --- state ----------------------------------------------------------------------------
  bool isAdmobInitialized = false;
  bool ForeGroundedAD = false;
  bool canShowAppOpen = true;
  bool rewardedInterstitialHighECPMLoaded = false;
  bool rewardedInterstitialMediumECPMLoaded = false;
  bool rewardedInterstitialLowECPMLoaded = false;
  bool appopenHighECPMLoaded = false;
  bool appopenMediumECPMLoaded = false;
  bool appopenLowECPMLoaded = false;
  bool isSmallAdaptiveBannerLoaded = false;
  bool isSmallSmartBannerLoaded = false;
  eng::Ref<eng::GameObject> LoadingADNotAvailable;  ///< shown when a rewarded show finds no tier

  // --- ad objects, high / medium / low ----------------------------------------------------
  std::shared_ptr<adsdk::InterstitialAd> interstitial, interstitial2, interstitial3;
  std::shared_ptr<adsdk::InterstitialAd> videoAd, videoAd2, videoAd3;
  std::shared_ptr<adsdk::RewardedAd> rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm, rewardBasedVideoLowEcpm;
  std::shared_ptr<adsdk::RewardedInterstitialAd> rewardedInterstitialAdHighECPM, rewardedInterstitialAdMediumECPM,
      rewardedInterstitialAdLowECPM;
  std::shared_ptr<adsdk::AppOpenAd> appOpenAdHigh, appOpenAdMedium, appOpenAdLow;
  std::shared_ptr<adsdk::BannerView> SmallBanner_High_ECPM, SmallBanner_Medium_ECPM, SmallBanner_Low_ECPM;
  std::shared_ptr<adsdk::BannerView> SmallAdaptiveBannerhighEcpm, SmallAdaptiveBannerMediumEcpm,
      SmallAdaptiveBannerLowEcpm;
  std::shared_ptr<adsdk::BannerView> SmallSmartBannerHighEcpm, SmallSmartBannermediumEcpm, SmallSmartBannerLowEcpm;
  std::shared_ptr<adsdk::BannerView> MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;

  // --- lifecycle (AdmobAdsManager.cpp) ----------------------------------------------------
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool pause) override;
  void Init();
  /// Init with any error caught ("E_Admob_Initialization").
  void initAdmob();
  void MediationAdapterConsent(const std::string& AdapterClassname);
  void CreateAdsObjects();
  void BindAdsEvent() {}
  void hideLoading();

  // --- facade ------------------------------------------------------------------------------
  bool IsRewardedAdReady() override;
  bool IsRewardedInterstitialAdReady() override;
  bool IsMediumBannerReady() override;
  bool IsSmallBannerReady() override;
  bool IsSmallAdaptiveBannerReady() override;
  bool IsSmallSmartBannerReady() override;
  bool IsVideoAdReady() override;
  bool IsInterstitialAdReady() override;
  void LoadSmallBanner() override;
  void LoadMediumBanner() override;
  void LoadSmallAdaptiveBanner() override;
  void LoadInterstitial() override;
  void LoadVideo() override;
  void LoadRewardedVideo() override;
  void LoadRewardedInterstitial() override;
  void LoadAppOpenAd() override;
  void ShowInterstitial() override;
  void ShowVideo() override;
  void ShowSmallBanner(BannerPosition pos) override;
  void ShowSmallAdaptiveBanner(BannerPosition pos) override;
  void ShowSmallSmartBanner(BannerPosition pos) override;
  void ShowMediumBanner(BannerPosition pos) override;
  void HideSmallBannerEvent() override;
  void HideSmallAdaptiveBannerEvent() override;
  void HideSmallSmartBannerEvent() override;
  void HideMediumBannerEvent() override;
  void ShowRewardedVideo(RewardUserDelegate _delegate) override;
  void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override;
  void ShowAppOpenAd() override;
  void SHowBannerAfterAppOpenAd() override {}
  void showLoading() override;

  // --- interstitial (AdmobAdsManager_Interstitial.cpp) ------------------------------------
  void BindIntertitialEvents();
  void BindIntertitial2Events();
  void BindIntertitial3Events();
  // Raised by the SDK on its thread; each only queues its work for the main thread.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const adsdk::AdError& args);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLoaded2();
  void HandleOnAdFailedToLoad2(const adsdk::AdError& args);
  void HandleOnAdOpened2();
  void HandleOnAdClosed2();
  void HandleOnAdLoaded3();
  void HandleOnAdFailedToLoad3(const adsdk::AdError& args);
  void HandleOnAdOpened3();
  void HandleOnAdClosed3();

  static ads::TierSwitches InterstitialSwitches();
  static ads::RetryChain InterstitialRetry();
  std::shared_ptr<adsdk::InterstitialAd>& InterstitialObject(ads::Tier t);

 protected:
  /// Subscribes `handler` to an SDK event. The SDK's thread calls it only while this
  /// component's memory is alive (it holds the component weakly).
  template <class... Args>
  void Listen(adsdk::Event<Args...>& event, void (AdmobAdsManager::*handler)(const Args&...)) {
    std::weak_ptr<eng::Object> weak = weak_from_this();
    AdmobAdsManager* self = this;
    event.Add([weak, self, handler](const Args&... args) {
      if (auto keep = weak.lock()) (self->*handler)(args...);
    });
  }
  void Listen(adsdk::Event<>& event, void (AdmobAdsManager::*handler)());
  /// Queues `work` for the main thread; it is skipped if this component is gone by then.
  void HandOff(std::function<void(AdmobAdsManager&)> work);

 private:
  void OnInitializationComplete(const adsdk::InitializationStatus& status);
  void BindInterstitialTier(ads::Tier t);
  void InterstitialLoaded(ads::Tier t);
  void InterstitialFailed(ads::Tier t, const std::string& error);
  void InterstitialOpened(ads::Tier t);
  void InterstitialClosed(ads::Tier t);

  ads::BoundObjects interstitialBound_;
};
