// A general ad-call component for panels: by switches set with the scene it shows banners,
// a medium rectangle or an interstitial when its panel opens, offers a rewarded video that
// doubles the coin balance, and can run any scene action as the reward of a video.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class new_AD_Call : public eng::Component {
 public:
  int32_t Coin = 0;                  ///< the balance written by the last doubling reward
  bool Bann = false;                 ///< 2 s after opening: small adaptive banner at the bottom
  bool MRec = false;                 ///< 2 s after opening: medium rectangle at the top; hidden on close
  bool Inter = false;                ///< 2 s after opening: an interstitial
  bool Load_Ban = false;             ///< on opening: small adaptive banner at the bottom
  bool Load_Med_Rec = false;         ///< on opening: request a medium rectangle
  bool Load_Rew = false;             ///< on opening: request a rewarded video
  eng::Ref<eng::GameObject> Reward;  ///< overlay while waiting for the ad
  /// A game screen's panel: the medium rectangle goes before a video and comes back at the
  /// bottom left after a reward.
  bool Game_Pannel = false;
  bool Fight = false;                    ///< 2 s after opening: small banner, then no medium rectangle
  bool Shoot_Transform = false;          ///< the same
  eng::Ref<eng::GameObject> AdNotPanel;  ///< says that no ad is available; may be empty

  /// Balance to 100 when 0, otherwise doubled (held at the largest 32-bit value).
  static int32_t DoubledBalance(int32_t coins);
  static constexpr double kAfterOpen = 2.0;
  static constexpr double kFirstAsk = 1.0;
  static constexpr double kSecondAsk = 6.0;

  /// Claims the doubled balance through a rewarded video.
  void Get_Coins_Brellow();
  /// Shows a rewarded video whose reward is `action`.
  void ShowVideo_Generic(std::function<void()> action);
  void InT_Now();
  void MRec_Now();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void loAd();
  void AfterLoad();
  void waitAD_now();
  void waitAD_Later();
  void Chk_Coins();
  eng::Routine waitAD(std::function<void()> action);
  eng::Routine waitAD_LGeneric(std::function<void()> action);
};
