// new_AD_Call: the panel's ad switches, the doubling offer and the generic rewarded action.
#include "menus/new_AD_Call.h"

#include <utility>

#include "ads/AdmobAdsManager.h"
#include "foundation/CoinBalance.h"
#include "foundation/Keys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace {

// Every call goes through the live ads manager; without one (the game runs without ads)
// the call is skipped and "LoadReward" stays 0, so an offer ends as it does with no ad.
AdmobAdsManager* Ads() { return AdmobAdsManager::Instance.get(); }

bool AdStarted() { return eng::Prefs::GetInt(Keys::LoadReward, 0) != 0; }

void ShowVideo(MediationHandler::RewardUserDelegate reward) {
  if (auto* ads = Ads()) ads->ShowRewardedVideo(std::move(reward));
}

}  // namespace

int32_t new_AD_Call::DoubledBalance(int32_t coins) {
  if (coins == 0) return 100;
  return CoinBalance::Saturate(2 * int64_t{coins});
}

void new_AD_Call::OnEnable() {
  loAd();
  Invoke("AfterLoad", kAfterOpen, [this] { AfterLoad(); });
}

// A panel closed before its 2 s are up shows nothing afterwards: a medium rectangle put up
// then would stay over the next screen, as nothing is left to hide it.
void new_AD_Call::OnDisable() {
  CancelInvoke("AfterLoad");
  if (MRec)
    if (auto* ads = Ads()) ads->hideMediumBanner();
}

void new_AD_Call::loAd() {
  auto* ads = Ads();
  if (!ads) return;
  if (Load_Ban) ads->ShowSmallAdaptiveBanner(BannerPosition::Bottom);
  if (Load_Med_Rec) ads->LoadMediumBanner();
  if (Load_Rew) ads->LoadRewardedVideo();
}

void new_AD_Call::AfterLoad() {
  auto* ads = Ads();
  if (!ads) return;
  if (Bann) ads->ShowSmallAdaptiveBanner(BannerPosition::Bottom);
  if (MRec) ads->ShowMediumBanner(BannerPosition::Top);
  if (Inter) ads->ShowInterstitial();
  for (bool on : {Fight, Shoot_Transform}) {
    if (!on) continue;
    ads->ShowSmallAdaptiveBanner(BannerPosition::Bottom);
    ads->hideMediumBanner();
  }
}

void new_AD_Call::InT_Now() {
  if (auto* ads = Ads()) ads->ShowInterstitial();
}

void new_AD_Call::MRec_Now() {
  if (auto* ads = Ads()) ads->ShowMediumBanner(BannerPosition::Top);
}

// --- doubling the balance -----------------------------------------------------------------

void new_AD_Call::Get_Coins_Brellow() {
  if (Game_Pannel)
    if (auto* ads = Ads()) ads->hideMediumBanner();
  eng::Prefs::SetInt(Keys::LoadReward, 0);
  eng::SetShown(Reward, true);
  Invoke("waitAD_now", kFirstAsk, [this] { waitAD_now(); });
}

void new_AD_Call::waitAD_now() {
  ShowVideo([self = eng::Ref<new_AD_Call>(this)] {
    if (new_AD_Call* offer = self.get()) offer->Chk_Coins();
  });
  if (AdStarted()) {
    eng::SetShown(Reward, false);
    return;
  }
  if (auto* ads = Ads()) ads->LoadRewardedVideo();
  Invoke("waitAD_Later", kSecondAsk, [this] { waitAD_Later(); });
}

void new_AD_Call::waitAD_Later() {
  ShowVideo([self = eng::Ref<new_AD_Call>(this)] {
    if (new_AD_Call* offer = self.get()) offer->Chk_Coins();
  });
  const bool started = AdStarted();
  eng::SetShown(Reward, false);
  if (!started) eng::SetShown(AdNotPanel, true);
}

void new_AD_Call::Chk_Coins() {
  Coin = CoinBalance::Set(DoubledBalance(CoinBalance::Balance()));
  if (Game_Pannel)
    if (auto* ads = Ads()) ads->ShowMediumBanner(BannerPosition::BottomLeft);
}

// --- a scene action as the reward -----------------------------------------------------------

void new_AD_Call::ShowVideo_Generic(std::function<void()> action) {
  if (Game_Pannel)
    if (auto* ads = Ads()) ads->hideMediumBanner();
  eng::Prefs::SetInt(Keys::LoadReward, 0);
  eng::SetShown(Reward, true);
  StartCoroutine(waitAD(std::move(action)));
}

eng::Routine new_AD_Call::waitAD(std::function<void()> action) {
  co_await eng::Wait(kFirstAsk);
  ShowVideo(action);
  if (AdStarted()) {
    eng::SetShown(Reward, false);
    co_return;
  }
  if (auto* ads = Ads()) ads->LoadRewardedVideo();
  StartCoroutine(waitAD_LGeneric(std::move(action)));
}

eng::Routine new_AD_Call::waitAD_LGeneric(std::function<void()> action) {
  co_await eng::Wait(kSecondAsk);
  ShowVideo(action);
  if (AdStarted()) {
    eng::Debug::Log(" Ad displayed");
    eng::SetShown(Reward, false);
    co_return;
  }
  eng::SetShown(Reward, false);
  eng::SetShown(AdNotPanel, true);
  eng::Debug::Log(" Ad is not playing");
}
