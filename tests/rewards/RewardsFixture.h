// Ground for the reward-offer tests: the stand-in SDK's ads manager (AdsTest), a recording
// ads manager that only notes the facade calls it gets (with the scaled and real time of
// each), and helpers to read the save and close the ad on screen.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"
#include "tests/ads/AdsFixture.h"

namespace rewards_test {

/// An ads manager that starts no SDK: every facade call the offers make is written down as
/// "<scaled s> <call>" (times to 0.1 s), and a rewarded show answers as `ready` says.
class RecordingAds : public AdmobAdsManager {
 public:
  bool ready = true;  ///< what a rewarded show writes to "LoadReward"
  std::vector<std::string> calls;
  RewardUserDelegate kept;  ///< the latest reward callback

  void Start() override {}
  void LoadInterstitial() override { Note("LoadInterstitial"); }
  void ShowInterstitial() override { Note("ShowInterstitial"); }
  void LoadMediumBanner() override { Note("LoadMediumBanner"); }
  void ShowMediumBanner(BannerPosition pos) override { Note("ShowMediumBanner(" + Name(pos) + ")"); }
  void HideMediumBannerEvent() override { Note("hideMediumBanner"); }
  void ShowSmallAdaptiveBanner(BannerPosition pos) override { Note("ShowSmallAdaptiveBanner(" + Name(pos) + ")"); }
  void HideSmallAdaptiveBannerEvent() override { Note("HideSmallAdaptiveBanner"); }
  void LoadRewardedVideo() override { Note("LoadRewardedVideo"); }
  void ShowRewardedVideo(RewardUserDelegate reward) override {
    Note("ShowRewardedVideo");
    kept = std::move(reward);
    eng::Prefs::SetInt(Keys::LoadReward, ready ? 1 : 0);
  }
  /// The SDK says the player earned the reward.
  void Pay() {
    if (auto reward = kept) reward();
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  /// Real time instead of scaled time in the notes (for panels shown while paused).
  bool realTime = false;

 private:
  static std::string Name(BannerPosition pos) {
    static const char* kNames[] = {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
    const int i = static_cast<int>(pos);
    return i >= 0 && i < 7 ? kNames[i] : "?";
  }
  void Note(const std::string& call) {
    const double t = realTime ? eng::Time::unscaledTime() : eng::Time::time();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.1f ", std::round(t * 10.0) / 10.0);
    calls.push_back(stamp + call);
  }
};

class RewardsTest : public adstest::AdsTest {
 protected:
  RewardsTest() { Observe({adstest::Fmt::Rewarded}); }

  /// The recording manager, awake and published as the ads manager's instance.
  RecordingAds* MakeRecorder() { return test::BuildObjectWith<RecordingAds>("AdmobAdsManager"); }
  /// The three rewarded units of the test record never fill.
  void RewardedNeverFills() {
    for (auto unit : {&AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM, &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
                      &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM})
      config.units[ids().*unit].fill = 0.0;
  }
  /// Boots the real manager and waits until its first rewarded video has loaded, or (when
  /// none fills) until the waterfall has tried every tier and rests on the high one.
  void BootWithVideo() {
    Boot();
    driver.RunUntil(
        [&] {
          return MediationHandler::rAdStatus == AdLoadingStatus::Loaded ||
                 (RewardedLoads() == 3 && MediationHandler::rAdStatus == AdLoadingStatus::NoInventory &&
                  AdmobAdsManager::RewardVideo_High_ECPM);
        },
        3.0);
  }
  int RewardedLoads() {
    return LoadsOf(ids().ADMOB_REWARDED_AD_ID_High_ECPM) + LoadsOf(ids().ADMOB_REWARDED_AD_ID_Medium_ECPM) +
           LoadsOf(ids().ADMOB_REWARDED_AD_ID_Low_ECPM);
  }
  bool AdOnScreen() { return sdk().presentation().has_value(); }
  /// Lets the rewarded countdown run out (the reward is earned), then closes the ad.
  void WatchToTheEnd() {
    driver.RunUntil([&] { return AdOnScreen(); }, 1.0);
    Wait(config.rewardSeconds + 0.3);
    sdk().CloseFullScreenAd();
    Wait(0.1);
  }
  /// Closes the ad before its countdown has run out.
  void CloseEarly() {
    driver.RunUntil([&] { return AdOnScreen(); }, 1.0);
    Wait(0.2);
    sdk().CloseFullScreenAd();
    Wait(config.rewardSeconds + 0.3);
  }
  static int32_t Coins() { return eng::Prefs::GetInt(Keys::Coins, 0); }
  static void SetCoins(int32_t c) { eng::Prefs::SetInt(Keys::Coins, c); }
  /// Scaled seconds since the engine started.
  double Now() { return driver.engine().time(); }
  /// Steps until the scaled clock reads at least `t`.
  void Until(double t) {
    while (driver.engine().time() < t - 1e-9) driver.Frame();
  }
};

}  // namespace rewards_test
