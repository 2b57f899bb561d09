// The level-complete panel's multiplier offer: a needle sweeps over factor zones; the player
// stops it and watches a rewarded video to get the level's reward again, multiplied by the
// factor under the needle. Asks the ads manager for the video with the reward protocol
// ("LoadReward" read right after asking; one more try 6 s after a load request).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace anim {
class Animator;
}
namespace ui {
class Text;
}

class MultiRewardSc : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Icon;       ///< coin icon, scaled up to 1 over 1.3 s when the panel opens
  eng::Ref<eng::GameObject> Reward;     ///< overlay while waiting for the ad; hidden as built
  int32_t CoinValue = 0;                ///< the amount paid by the last reward
  bool GiveReward = false;              ///< from the claim until the reward has been paid
  int32_t RewardMultiple = 0;           ///< the current factor (set through RewardValue)
  eng::Ref<ui::Text> totalcash;         ///< the amount on offer, then the amount paid
  eng::Ref<ui::Text> BtnText;           ///< the factor on the claim button, e.g. "3X"
  eng::Ref<anim::Animator> NeedleAnim;  ///< the needle's sweep; stopped while claiming
  int32_t desiredNumber = 0;            ///< the amount the factor applies to
  /// The reward just paid for the level, read each time the panel opens; handed over by
  /// content with the panel (none: 0).
  std::function<int32_t()> LevelReward;

  /// Seconds from the claim to the first ask, and from a load request to the second.
  static constexpr double kFirstAsk = 1.0;
  static constexpr double kSecondAsk = 6.0;

  /// Claims the multiplied reward: stops the needle and asks for a rewarded video.
  void Get_Coins();
  /// Sets the factor and writes it on the button ("3X").
  void RewardValue(int32_t val);

  void OnEnable() override;

 private:
  void waitAD_now();
  void waitAD_Later();
  /// The reward callback: pays desiredNumber × RewardMultiple once per claim.
  void Chk_Coins();
  void AskForVideo();
};
