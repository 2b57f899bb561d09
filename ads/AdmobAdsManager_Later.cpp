// Facade operations of the formats that come next (video, banners, rewarded video,
// rewarded interstitial, app-open). Until each has its own AdmobAdsManager_<Format>.cpp,
// its operations do nothing and its ready tests say no.
#include "ads/AdmobAdsManager.h"

bool AdmobAdsManager::IsRewardedAdReady() { return false; }
bool AdmobAdsManager::IsRewardedInterstitialAdReady() { return false; }
bool AdmobAdsManager::IsMediumBannerReady() { return isMediumBannerLoaded; }
bool AdmobAdsManager::IsSmallBannerReady() { return isSmallBannerLoaded; }
bool AdmobAdsManager::IsSmallAdaptiveBannerReady() { return isSmallAdaptiveBannerLoaded; }
bool AdmobAdsManager::IsSmallSmartBannerReady() { return isSmallSmartBannerLoaded; }
bool AdmobAdsManager::IsVideoAdReady() { return false; }
void AdmobAdsManager::LoadSmallBanner() {}
void AdmobAdsManager::LoadMediumBanner() {}
void AdmobAdsManager::LoadSmallAdaptiveBanner() {}
void AdmobAdsManager::LoadVideo() {}
void AdmobAdsManager::LoadRewardedVideo() {}
void AdmobAdsManager::LoadRewardedInterstitial() {}
void AdmobAdsManager::LoadAppOpenAd() {}
void AdmobAdsManager::ShowVideo() {}
void AdmobAdsManager::ShowSmallBanner(BannerPosition) {}
void AdmobAdsManager::ShowSmallAdaptiveBanner(BannerPosition) {}
void AdmobAdsManager::ShowSmallSmartBanner(BannerPosition) {}
void AdmobAdsManager::ShowMediumBanner(BannerPosition) {}
void AdmobAdsManager::HideSmallBannerEvent() {}
void AdmobAdsManager::HideSmallAdaptiveBannerEvent() {}
void AdmobAdsManager::HideSmallSmartBannerEvent() {}
void AdmobAdsManager::HideMediumBannerEvent() {}
void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate) {}
void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate) {}
void AdmobAdsManager::ShowAppOpenAd() {}
