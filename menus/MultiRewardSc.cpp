// MultiRewardSc: the claim, the two asks for a video and the multiplied payment.
#include "menus/MultiRewardSc.h"

#include <string>

#include "ads/AdmobAdsManager.h"
#include "foundation/CoinBalance.h"
#include "foundation/Keys.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace {

void SetText(const eng::Ref<ui::Text>& label, const std::string& s) {
  if (ui::Text* t = label.get()) t->text = s;
}

// Any nonzero value counts as started. It is only meaningful right after an ask, and because
// Get_Coins has cleared the key for this claim.
bool AdStarted() { return eng::Prefs::GetInt(Keys::LoadReward, 0) != 0; }

}  // namespace

// Drops any pending claim and reads the amount afresh, since a payment overwrites desiredNumber
// with the total paid.
void MultiRewardSc::OnEnable() {
  GiveReward = false;
  desiredNumber = LevelReward ? LevelReward() : 0;
  SetText(totalcash, std::to_string(desiredNumber));
  if (eng::GameObject* icon = Icon.get()) tween::DoScale(icon->transform(), 1.0f, 1.3f);
}

void MultiRewardSc::RewardValue(int32_t val) {
  RewardMultiple = val;
  SetText(BtnText, std::to_string(val) + "X");
}

void MultiRewardSc::Get_Coins() {
  GiveReward = true;
  if (anim::Animator* needle = NeedleAnim.get()) needle->SetEnabled(false);
  if (auto* ads = AdmobAdsManager::Instance.get()) ads->hideMediumBanner();
  // Cleared before the first ask, so a value left by an earlier ad cannot pass for this one having
  // started.
  eng::Prefs::SetInt(Keys::LoadReward, 0);
  eng::SetShown(Reward, true);
  Invoke("waitAD_now", kFirstAsk, [this] { waitAD_now(); });
}

// Without an ads manager (the game runs without ads) nothing is asked, "LoadReward" stays 0
// and the offer gives up as it does when no ad is ready.
void MultiRewardSc::AskForVideo() {
  if (auto* ads = AdmobAdsManager::Instance.get())
    ads->ShowRewardedVideo([self = eng::Ref<MultiRewardSc>(this)] {
      // The ad reports back later, when the panel may be gone; the reference is tested then
      // instead of capturing a bare this.
      if (MultiRewardSc* offer = self.get()) offer->Chk_Coins();
    });
}

void MultiRewardSc::waitAD_now() {
  AskForVideo();
  if (AdStarted()) {
    eng::SetShown(Reward, false);
    return;
  }
  if (auto* ads = AdmobAdsManager::Instance.get()) ads->LoadRewardedVideo();
  // The first ask did not start an ad, so one is requested and given kSecondAsk seconds to load.
  Invoke("waitAD_Later", kSecondAsk, [this] { waitAD_Later(); });
}

void MultiRewardSc::waitAD_Later() {
  AskForVideo();
  // Hidden whether or not the second ask started an ad, as no further try follows.
  eng::SetShown(Reward, false);
}

void MultiRewardSc::Chk_Coins() {
  // A repeated callback for the same claim finds the flag already cleared and pays nothing.
  if (!GiveReward) return;
  if (anim::Animator* needle = NeedleAnim.get()) needle->SetEnabled(true);
  // Multiplied in 64 bits so the product reaches Saturate intact: 200 at 3X gives 600, while 50000
  // × 50000 would not fit in 32 bits.
  CoinValue = CoinBalance::Saturate(int64_t{desiredNumber} * RewardMultiple);
  desiredNumber = CoinValue;
  SetText(totalcash, std::to_string(CoinValue));
  CoinBalance::Add(CoinValue);
  GiveReward = false;
}
