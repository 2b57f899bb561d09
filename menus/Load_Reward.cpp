// Load_Reward: the ad break's timings, in scaled time or (paused) in real time.
#include "menus/Load_Reward.h"

#include "ads/AdmobAdsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace {

// Without an ads manager (the game runs without ads) the break keeps its timing and shows nothing.
AdmobAdsManager* Ads() { return AdmobAdsManager::Instance.get(); }

}  // namespace

void Load_Reward::OnEnable() {
  if (!eng::Application::isReachable()) {
    skip();
    return;
  }
  if (PausePanel) {
    StartCoroutine(ShowAdsOnRealTime());
    return;
  }
  if (auto* ads = Ads()) ads->LoadInterstitial();
  Invoke("task1", kInterstitialAt, [this] { task1(); });
  Invoke("task2", kMediumAt, [this] { task2(); });
  Invoke("chk", tIme, [this] { chk(); });
}

void Load_Reward::OnDisable() { AD = false; }

eng::Routine Load_Reward::ShowAdsOnRealTime() {
  co_await eng::WaitRealtime(kInterstitialAt);
  task1();
  eng::Debug::Log("Showing Ad");
  co_await eng::WaitRealtime(kPausedEndAfter);
  chk();
}

void Load_Reward::task1() {
  if (auto* ads = Ads()) ads->ShowInterstitial();
}

void Load_Reward::task2() {
  if (auto* ads = Ads()) ads->ShowMediumBanner(BannerPosition::Top);
  AD = true;
}

void Load_Reward::chk() {
  if (AD)
    if (auto* ads = Ads()) ads->hideMediumBanner();
  eng::SetShown(This_P, false);
  eng::SetShown(Next_P, true);
}

void Load_Reward::skip() {
  eng::SetShown(This_P, false);
  eng::SetShown(Next_P, true);
}
