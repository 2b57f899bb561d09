// The ads manager's life: becoming the instance, starting the SDK, the adapter report,
// creating the ad objects, the first loads and the return to the foreground.
#include "ads/AdmobAdsManager.h"

#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "foundation/Instance.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void AdmobAdsManager::Awake() {
  instance::NewerReplaces(Instance, this);
  eng::DontDestroyOnLoad(&gameObject());
  ADMOB_ID = enableTestAds ? TestAdmob_ID : AndroidAdmob_ID;
}

void AdmobAdsManager::Start() { Init(); }

void AdmobAdsManager::Init() {
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initializing);
  // The SDK answers on its own thread; the answer's work runs on the main thread, so the
  // objects and flags it sets are never written while the game reads them.
  std::weak_ptr<eng::Object> weak = weak_from_this();
  adsdk::MobileAds::Initialize([weak, this](const adsdk::InitializationStatus& status) {
    auto keep = weak.lock();
    if (!keep) return;
    HandOff([status](AdmobAdsManager& m) { m.OnInitializationComplete(status); });
  });
}

void AdmobAdsManager::initAdmob() {
  try {
    Init();
  } catch (...) {
    Logging::Log("E_Admob_Initialization");
  }
}

void AdmobAdsManager::OnInitializationComplete(const adsdk::InitializationStatus& status) {
  Logging::Log("Tarn >> Admob:Initialized");
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
  for (const auto& [className, adapter] : status.getAdapterStatusMap()) {
    if (adapter.initializationState == 0) {
      Logging::Log("Tarn >> Adapter: " + adapter.description + " not ready.Name=" + className);
      AdmobGA_Helper::GA_Log(AdmobGAEvents::AdaptersNotInitialized);
    } else if (adapter.initializationState == 1) {
      Logging::Log("Tarn >> Adapter: " + className + " is initialized.");
      MediationAdapterConsent(className);
    }
  }
}

void AdmobAdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
  if (AdapterClassname.find("MobileAds") == std::string::npos) return;
  eng::Debug::Log("Tarn >> Admob consent is send");
  isAdmobInitialized = true;
  CreateAdsObjects();
  LoadInterstitial();
  LoadSmallAdaptiveBanner();
  LoadMediumBanner();
  LoadRewardedVideo();
}

// The video objects are made here too: a video load needs its tier's object, and nothing
// else would create one before the first video closes.
void AdmobAdsManager::CreateAdsObjects() {
  interstitial = adsdk::InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
  interstitial2 = adsdk::InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
  interstitial3 = adsdk::InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM);
  videoAd = adsdk::InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_HIGH_ECPM);
  videoAd2 = adsdk::InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM);
  videoAd3 = adsdk::InterstitialAd::Create(ADMOB_ID.ADMOB_VIDEO_AD_ID_LOW_ECPM);
  rewardBasedVideoHighEcpm = adsdk::RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_High_ECPM);
  rewardBasedVideoMediumEcpm = adsdk::RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_Medium_ECPM);
  rewardBasedVideoLowEcpm = adsdk::RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID_Low_ECPM);
}

void AdmobAdsManager::OnApplicationPause(bool pause) {
  if (pause) return;
  if (eng::SceneManager::GetActiveScene().buildIndex == 0) return;
  if (ForeGroundedAD) {
    // Focus back while our own ad is still up (the app lost it during the ad): the return
    // from the ad is still to come.
    if (adsdk::Sdk::Get().presentation()) return;
    ForeGroundedAD = false;  // back from one of our own full-screen ads
    return;
  }
  if (appopenHighECPMLoaded || appopenMediumECPMLoaded || appopenLowECPMLoaded) {
    hideSmallBanner();
    hideMediumBanner();
  }
}

void AdmobAdsManager::showLoading() { eng::Debug::Log("Tarn >> Showing loading Screen for App Open AD"); }
void AdmobAdsManager::hideLoading() { eng::Debug::Log("Tarn >> Hiding loading Screen After App Open AD"); }
