// The ads manager: the facade's one implementation. It starts the ads SDK, creates the ad
// objects from the active identifier record and serves nine ad slots, each through a
// three-tier waterfall (Waterfall.h). The SDK raises events on its worker thread; one
// adapter (BindAd) only hands each to the SDK's main-thread executor, so all state below is
// read and written on the main thread. The files call downwards only: start-up and lifecycle
// (AdmobAdsManager.cpp) call the formats (AdmobAdsManager_<Format>.cpp), each of which keeps
// its slots' rows and rules (AdSlot.h); the formats call the one dispatch and the one show
// every slot shares (AdmobAdsManager_Slots.cpp): the dispatch alone changes a slot's state,
// and neither names a format. The
// handlers by their own names are AdmobAdsManager_Handlers.cpp.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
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
  struct SlotInfo;  ///< what an ad slot is (AdSlot.h)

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

  // --- retry events, held by the slots' launch state: fired after a high-tier / a
  // medium-tier load failure
  static constinit inline ads::Event<MediumECPM>& mediumECPM = ads::launch[ads::SlotId::Interstitial].afterHigh;
  static constinit inline ads::Event<LowECPM>& lowEcpm = ads::launch[ads::SlotId::Interstitial].afterMedium;
  static constinit inline ads::Event<VideoMediumECPM>& videomediumEcpm = ads::launch[ads::SlotId::Video].afterHigh;
  static constinit inline ads::Event<VideoLowECPM>& videoLowEcpm = ads::launch[ads::SlotId::Video].afterMedium;
  static constinit inline ads::Event<RewardVideoMediumEcpm>& RewardVideoMediumECPM =
      ads::launch[ads::SlotId::RewardedVideo].afterHigh;
  static constinit inline ads::Event<RewardVideoLowEcpm>& RewardVideoLowECPM =
      ads::launch[ads::SlotId::RewardedVideo].afterMedium;
  static constinit inline ads::Event<RewardInterstitialMediumEcpm>& RewardInterstitialMediumECPM =
      ads::launch[ads::SlotId::RewardedInterstitial].afterHigh;
  static constinit inline ads::Event<RewardInterstitialLowEcpm>& RewardInterstitialLowECPM =
      ads::launch[ads::SlotId::RewardedInterstitial].afterMedium;
  static constinit inline ads::Event<AppOpenMediumECPM>& appOpenMediumECPM =
      ads::launch[ads::SlotId::AppOpen].afterHigh;
  static constinit inline ads::Event<AppOpenLowECPM>& appOpenLowECPM = ads::launch[ads::SlotId::AppOpen].afterMedium;
  static constinit inline ads::Event<SmallBannerMediumEcpm>& SmallBannerMediumECPM =
      ads::launch[ads::SlotId::SmallBanner].afterHigh;
  static constinit inline ads::Event<SmallBannerLowECPM>& SmallBannerLowEcpm =
      ads::launch[ads::SlotId::SmallBanner].afterMedium;
  static constinit inline ads::Event<SmallAdaptiveBannerMediumECPM>& SmallAdaptivebannerMediumEcpm =
      ads::launch[ads::SlotId::SmallAdaptiveBanner].afterHigh;
  static constinit inline ads::Event<SmallAdaptiveBannerLowECPM>& SmallAdaptivebannerLowEcpm =
      ads::launch[ads::SlotId::SmallAdaptiveBanner].afterMedium;
  static constinit inline ads::Event<SmallSmartBannerMediumECPM>& SmallsmartBannermediumEcpm =
      ads::launch[ads::SlotId::SmallSmartBanner].afterHigh;
  static constinit inline ads::Event<SmallSmartBannerLowECPM>& SmallsmartBannerLowEcpm =
      ads::launch[ads::SlotId::SmallSmartBanner].afterMedium;
  static constinit inline ads::Event<MediumBannerMediumECPM>& MediumbannerMediumEcpm =
      ads::launch[ads::SlotId::MediumBanner].afterHigh;
  static constinit inline ads::Event<MediumBannerLowECPM>& MediumbannerLowEcpm =
      ads::launch[ads::SlotId::MediumBanner].afterMedium;

  /// The most recent ads manager (the newer one replaces the reference).
  static constinit inline eng::Ref<AdmobAdsManager>& Instance = ads::launch.Instance;
  /// The reward callback of the latest rewarded show of either kind; never cleared.
  static constinit inline RewardUserDelegate& NotifyReward = ads::launch.NotifyReward;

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
  // By name, each raises what the adapter raises for its SDK event (AdmobAdsManager_Handlers.cpp).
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

  // --- video ad (AdmobAdsManager_Video.cpp) --------------------------------------------------
  void BindVideoEvents();
  void BindVideo2Events();
  void BindVideo3Events();
  void Video_HandleOnAdLoaded();
  void Video_HandleOnAdFailedToLoad(const adsdk::AdError& args);
  void Video_HandleOnAdOpened();
  void Video_HandleOnAdClosed();
  void Video_HandleOnAdLoaded2();
  void Video_HandleOnAdFailedToLoad2(const adsdk::AdError& args);
  void Video_HandleOnAdOpened2();
  void Video_HandleOnAdClosed2();
  void Video_HandleOnAdLoaded3();
  void Video_HandleOnAdFailedToLoad3(const adsdk::AdError& args);
  void Video_HandleOnAdOpened3();
  void Video_HandleOnAdClosed3();

  // --- banners (AdmobAdsManager_Banner*.cpp) --------------------------------------------------
  enum class BannerKind { Small, SmallAdaptive, SmallSmart, Medium };
  /// The small smart banner's load; no facade operation reaches it.
  void LoadSmallSmartBanner();
  void BindSmallBannerEvents();
  void BindSmallBannerEvents2();
  void BindSmallBannerEvents3();
  void BindSmallAdaptiveBannerEvents();
  void BindSmallAdaptiveBannerEvents2();
  void BindSmallAdaptiveBannerEvents3();
  void BindSmallSmartBannerEvents();
  void BindSmallSmartBannerEvents2();
  void BindSmallSmartBannerEvents3();
  void BindMediumBannerEvents();
  void BindMediumBannerEvents2();
  void BindMediumBannerEvents3();
  void SmallBanner_HandleOnAdLoaded();
  void SmallBanner_HandleOnAdFailedToLoad(const adsdk::AdError& args);
  void SmallBanner_HandleOnAdOpened();
  void SmallBanner_HandleOnAdClosed();
  void SmallBanner_HandleOnAdLoaded2();
  void SmallBanner_HandleOnAdFailedToLoad2(const adsdk::AdError& args);
  void SmallBanner_HandleOnAdOpened2();
  void SmallBanner_HandleOnAdClosed2();
  void SmallBanner_HandleOnAdLoaded3();
  void SmallBanner_HandleOnAdFailedToLoad3(const adsdk::AdError& args);
  void SmallBanner_HandleOnAdOpened3();
  void SmallBanner_HandleOnAdClosed3();
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const adsdk::AdError& args);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication(const adsdk::AdValue& value);
  void HandleAdLoaded2();
  void HandleAdFailedToLoad2(const adsdk::AdError& args);
  void HandleAdOpened2();
  void HandleAdClosed2();
  void HandleAdLeftApplication2(const adsdk::AdValue& value);
  void HandleAdLoaded3();
  void HandleAdFailedToLoad3(const adsdk::AdError& args);
  void HandleAdOpened3();
  void HandleAdClosed3();
  void HandleAdLeftApplication3(const adsdk::AdValue& value);
  void SmartBanner_HandleAdLoaded();
  void SmartBanner_HandleAdFailedToLoad(const adsdk::AdError& args);
  void SmartBanner_HandleAdOpened();
  void SmartBanner_HandleAdClosed();
  void SmartBanner_HandleAdLeftApplication(const adsdk::AdValue& value);
  void SmartBanner_HandleAdLoaded2();
  void SmartBanner_HandleAdFailedToLoad2(const adsdk::AdError& args);
  void SmartBanner_HandleAdOpened2();
  void SmartBanner_HandleAdClosed2();
  void SmartBanner_HandleAdLeftApplication2(const adsdk::AdValue& value);
  void SmartBanner_HandleAdLoaded3();
  void SmartBanner_HandleAdFailedToLoad3(const adsdk::AdError& args);
  void SmartBanner_HandleAdOpened3();
  void SmartBanner_HandleAdClosed3();
  void SmartBanner_HandleAdLeftApplication3(const adsdk::AdValue& value);
  void MediumBanner_HandleOnAdLoaded();
  void MediumBanner_HandleOnAdFailedToLoad(const adsdk::AdError& args);
  void MediumBanner_HandleOnAdOpened();
  void MediumBanner_HandleOnAdClosed();
  void MediumBanner_HandleOnAdLoaded2();
  void MediumBanner_HandleOnAdFailedToLoad2(const adsdk::AdError& args);
  void MediumBanner_HandleOnAdOpened2();
  void MediumBanner_HandleOnAdClosed2();
  void MediumBanner_HandleOnAdLoaded3();
  void MediumBanner_HandleOnAdFailedToLoad3(const adsdk::AdError& args);
  void MediumBanner_HandleOnAdOpened3();
  void MediumBanner_HandleOnAdClosed3();

  // --- rewarded video (AdmobAdsManager_RewardedVideo.cpp) -----------------------------------
  void ShowRewardedVideoBtnEvent();
  void EventGiveReward();
  /// Stores whether the latest show started an ad in "LoadReward" (1 yes, 0 no).
  void chk(bool z);
  void DisableLoadingAD() {}
  void userEarnedRewardCallback(const adsdk::Reward&) {}
  void BindRewardedEvents();
  void BindRewardedEvents2();
  void BindRewardedEvents3();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const adsdk::AdError& args);
  void HandleRewardBasedVideoOpened();
  void HandleRewardedAdFailedToShow(const adsdk::AdError& args);
  void HandleRewardBasedVideoRewarded(const adsdk::Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLoaded2();
  void HandleRewardBasedVideoFailedToLoad2(const adsdk::AdError& args);
  void HandleRewardBasedVideoOpened2();
  void HandleRewardedAdFailedToShow2(const adsdk::AdError& args);
  void HandleRewardBasedVideoRewarded2(const adsdk::Reward& reward);
  void HandleRewardBasedVideoClosed2();
  void HandleRewardBasedVideoLoaded3();
  void HandleRewardBasedVideoFailedToLoad3(const adsdk::AdError& args);
  void HandleRewardBasedVideoOpened3();
  void HandleRewardedAdFailedToShow3(const adsdk::AdError& args);
  void HandleRewardBasedVideoRewarded3(const adsdk::Reward& reward);
  void HandleRewardBasedVideoClosed3();
  std::shared_ptr<adsdk::RewardedAd>& RewardedObject(ads::Tier t);

  // --- rewarded interstitial (AdmobAdsManager_RewardedInterstitial.cpp) ---------------------
  using RewardedInterstitialPtr = std::shared_ptr<adsdk::RewardedInterstitialAd>;
  // Load callbacks, called by the SDK on its thread.
  void adLoadCallbackHighECPM(RewardedInterstitialPtr ad, std::optional<adsdk::AdError> error);
  void adLoadCallbackMediumECPM(RewardedInterstitialPtr ad, std::optional<adsdk::AdError> error);
  void adLoadCallbackLowECPM(RewardedInterstitialPtr ad, std::optional<adsdk::AdError> error);
  void RewardedInterstitialHandleAdFailedToPresentHighECPM(const adsdk::AdError& args);
  void RewardedInterstitialHandleAdDidPresentHighECPM();
  void RewardedInterstitialHandleAdDidDismissHighECPM();
  void RewardedInterstitialHandlePaidEventHighECPM(const adsdk::AdValue& value);
  void RewardedInterstitialHandleAdFailedToPresentMediumECPM(const adsdk::AdError& args);
  void RewardedInterstitialHandleAdDidPresentMediumECPM();
  void RewardedInterstitialHandleAdDidDismissMediumECPM();
  void RewardedInterstitialHandlePaidEventMediumECPM(const adsdk::AdValue& value);
  void RewardedInterstitialHandleAdFailedToPresentLowECPM(const adsdk::AdError& args);
  void RewardedInterstitialHandleAdDidPresentLowECPM();
  void RewardedInterstitialHandleAdDidDismissLowECPM();
  void RewardedInterstitialHandlePaidEventLowECPM(const adsdk::AdValue& value);
  RewardedInterstitialPtr& RewardedInterstitialObject(ads::Tier t);
  bool& RewardedInterstitialLoaded(ads::Tier t);

  // --- app-open ad (AdmobAdsManager_AppOpen.cpp) ---------------------------------------------
  /// The current tier (high, medium, else low) holds an app-open object.
  bool IsAppOpenAdAvailable() const;
  void BindAppOpenEventsHighECPM();
  void BindAppOpenEventsMediumECPM();
  void BindAppOpenEventsLowECPM();
  void HandleAppOpenAdDidDismissFullScreenContentHighECPM();
  void HandleAppOpenAdFailedToPresentFullScreenContentHighECPM(const adsdk::AdError& args);
  void HandleAppOpenAdDidPresentFullScreenContentHighECPM();
  void HandleAppOpenAdDidRecordImpressionHighECPM();
  void HandleAppOpenPaidEventHighECPM(const adsdk::AdValue& value);
  void HandleAppOpenAdDidDismissFullScreenContentMediumECPM();
  void HandleAppOpenAdFailedToPresentFullScreenContentMediumECPM(const adsdk::AdError& args);
  void HandleAppOpenAdDidPresentFullScreenContentMediumECPM();
  void HandleAppOpenAdDidRecordImpressionMediumECPM();
  void HandleAppOpenPaidEventMediumECPM(const adsdk::AdValue& value);
  void HandleAppOpenAdDidDismissFullScreenContentLowECPM();
  void HandleAppOpenAdFailedToPresentFullScreenContentLowECPM(const adsdk::AdError& args);
  void HandleAppOpenAdDidPresentFullScreenContentLowECPM();
  void HandleAppOpenAdDidRecordImpressionLowECPM();
  void HandleAppOpenPaidEventLowECPM(const adsdk::AdValue& value);
  std::shared_ptr<adsdk::AppOpenAd>& AppOpenObject(ads::Tier t);
  const std::shared_ptr<adsdk::AppOpenAd>& AppOpenObject(ads::Tier t) const;
  bool& AppOpenLoaded(ads::Tier t);

 protected:
  /// Queues `work` for the main thread; it is skipped if this component is gone by then.
  void HandOff(std::function<void(AdmobAdsManager&)> work);
  /// The answer to a load that hands over a new object, on the SDK's thread: a failure's
  /// line at once; storing the object, or the failure's work, on the main thread (the ready
  /// test and the show read the object there).
  template <class Ad>
  void AnswerLoad(const SlotInfo& slot, ads::Tier t, std::shared_ptr<Ad> ad, std::optional<adsdk::AdError> error,
                  void (AdmobAdsManager::*stored)(ads::Tier, std::shared_ptr<Ad>)) {
    if (error) {
      LogLoadFailure(*error);
      Raise(slot, t, ads::AdEvent::FailedToLoad, error->ToString());
      return;
    }
    HandOff([t, stored, ad = std::move(ad)](AdmobAdsManager& m) { (m.*stored)(t, ad); });
  }
  static void LogLoadFailure(const adsdk::AdError& error);

 private:
  void OnInitializationComplete(const adsdk::InitializationStatus& status);

  // What an ad slot is (AdSlot.h): one row per slot, beside its format, and the adapter and
  // dispatch every slot shares, which read the row (AdmobAdsManager_Slots.cpp).
  static const SlotInfo& RewardedRow();
  static const SlotInfo& RewardedInterstitialRow();
  static const SlotInfo& AppOpenRow();
  /// The one adapter over the SDK's ad objects: subscribes the events the slot hears, once per
  /// object and tier; each raises the slot's work on the main thread. False when already bound.
  bool BindAd(const SlotInfo& s, ads::Tier t, const std::shared_ptr<adsdk::FullScreenAd>& ad);
  bool BindAd(const SlotInfo& s, ads::Tier t, const std::shared_ptr<adsdk::BannerView>& view);
  template <class Event, class Detail>
  void Hear(Event& event, const SlotInfo& s, ads::Tier t, ads::AdEvent e, Detail detail);
  /// An event of the slot's ad at `t`, on the SDK's thread: the slot's arrival line at once,
  /// then its work is queued for the main thread.
  void Raise(const SlotInfo& s, ads::Tier t, ads::AdEvent e, std::string detail = {});
  /// The work of an event, on the main thread: what the slot's rule for it says (AdSlot.h).
  /// The only code that changes a slot's state. Returns whether the rule's tests passed.
  /// A show's events also carry what the show was asked with.
  bool Dispatch(const SlotInfo& s, ads::Tier t, ads::AdEvent e, const std::string& detail = {},
                ads::ShowAsk* ask = nullptr);
  void Apply(const SlotInfo& s, ads::Tier t, const ads::Step& step, const ads::Effect& x, const std::string& detail,
             ads::ShowAsk* ask);
  /// The second family's load request: each tier whose switch is on is requested and handed
  /// to `load`, which asks the SDK for a new object.
  void RequestOnTiers(const SlotInfo& s, const std::function<void(ads::Tier)>& load);
  /// Which object of each slot's tiers carries its subscriptions.
  std::array<ads::BoundObjects, ads::kSlotCount> bound_{};
  /// The one show every slot runs: what the slot's row says (ads::Show), its two steps
  /// dispatched as the ShowCalled and WillDisplay events, which alone write what a show writes.
  void ShowSlot(const SlotInfo& s, ads::ShowAsk ask);
  /// The ads SDK has started (a show's test).
  bool AdmobStarted();

  /// A rewarded show that put an ad up and has not paid yet. One payment per shown ad, also
  /// when the SDK raises the reward twice, or only after the close.
  struct UnpaidShow {
    ads::Tier tier;
    bool closed = false;  ///< the ad is gone; a reward now comes late
  };
  /// Each slot's unpaid show; the dispatch sets it (ads::Effect::owes), the payments clear it.
  std::array<std::optional<UnpaidShow>, ads::kSlotCount> unpaid_{};
  std::optional<UnpaidShow>& Unpaid(const SlotInfo& s);

  // The slots' own named actions, each beside its slot's rules (ads::Action, ads::Check):
  // what truly differs between the formats. None of them changes a slot's state.

  // The interstitial and the video ad: one set of steps, two slots (InterstitialSlot.h).
  struct InterstitialSlot;
  static const InterstitialSlot& InterstitialKind();
  static const InterstitialSlot& VideoKind();
  std::shared_ptr<adsdk::InterstitialAd>& SlotObject(const InterstitialSlot& s, ads::Tier t);
  bool IsSlotReady(const InterstitialSlot& s);
  /// The tier's object is there and loaded.
  bool SlotLoadedAt(const InterstitialSlot& s, ads::Tier t);
  void LoadSlot(const InterstitialSlot& s);
  /// Destroys the tier's object and creates a fresh one on the tier's unit.
  void RenewSlotObject(const InterstitialSlot& s, ads::Tier t);
  void AdPlaying(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void AdOver(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void RenewInterstitial(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void RenewVideo(const SlotInfo& s, ads::Tier t, const std::string& detail);
  bool InterstitialOffline(const SlotInfo& s, ads::Tier t);
  void InterstitialShowOffline(const SlotInfo& s, ads::Tier t, const std::string& detail);
  bool InterstitialShowable(const SlotInfo& s, ads::Tier t);
  void PresentInterstitial(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);
  bool VideoShowable(const SlotInfo& s, ads::Tier t);
  void PresentVideo(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);

  struct BannerKindInfo;
  static const BannerKindInfo& Banner(BannerKind k);
  static const SlotInfo& BannerRow(BannerKind k);
  std::shared_ptr<adsdk::BannerView>& BannerObject(BannerKind k, ads::Tier t);
  bool& BannerReady(BannerKind k);
  void LoadBanner(BannerKind k);
  void ShowBanner(BannerKind k, BannerPosition pos);
  void HideBanner(BannerKind k);
  static BannerKind KindOf(const SlotInfo& s);
  bool BannerViewMade(const SlotInfo& s, ads::Tier t);
  /// Puts the tier's view up at the asked position.
  void PlaceBanner(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);
  void BannerViewMissing(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);
  void SetBannerReady(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void ClearBannerReady(const SlotInfo& s, ads::Tier t, const std::string& detail);

  void RewardedNoTier();
  bool RewardedShowable(const SlotInfo& s, ads::Tier t);
  void RewardedNotShown(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);
  void PresentRewarded(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);
  bool RewardDue(const SlotInfo& s, ads::Tier t);
  bool RewardLate(const SlotInfo& s, ads::Tier t);
  void PayReward(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void MarkRewardedClosed(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void RenewRewarded(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void RenewLowRewarded(const SlotInfo& s, ads::Tier t, const std::string& detail);
  /// A fresh rewarded object on the tier's unit, in place of the old one (not destroyed).
  void RenewRewardedObject(ads::Tier t);

  void RewardedInterstitialStored(ads::Tier t, RewardedInterstitialPtr ad);
  void RewardedInterstitialReady(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void RewardedInterstitialUsedUp(const SlotInfo& s, ads::Tier t, const std::string& detail);
  bool NextAdAsked(const SlotInfo& s, ads::Tier t);
  bool RewardedInterstitialShowable(const SlotInfo& s, ads::Tier t);
  void PresentRewardedInterstitial(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);
  void PayRewardedInterstitial(const SlotInfo& s, ads::Tier t, const std::string& detail);

  /// The app-open ad's test before a show: the SDK started, the network up, app-open ads allowed.
  bool AppOpenMayShow();
  bool AppOpenShowable(const SlotInfo& s, ads::Tier t);
  void BindAppOpen(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void PresentAppOpen(const SlotInfo& s, ads::Tier t, const ads::ShowAsk& ask);
  void AppOpenStored(ads::Tier t, std::shared_ptr<adsdk::AppOpenAd> ad);
  void AppOpenReady(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void AppOpenUsedUp(const SlotInfo& s, ads::Tier t, const std::string& detail);
  /// A dismissal: the ad is gone (its object emptied).
  void AppOpenGone(const SlotInfo& s, ads::Tier t, const std::string& detail);
  /// A refused show: the reason's line, then the ad is gone.
  void AppOpenRefused(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void AppOpenBannerBack(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void AppOpenPresented(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void AppOpenImpression(const SlotInfo& s, ads::Tier t, const std::string& detail);
  void AppOpenPaid(const SlotInfo& s, ads::Tier t, const std::string& detail);
};
