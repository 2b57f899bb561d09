// An ad break between two panels: when its panel opens it offers an interstitial and a
// medium rectangle for a few seconds, then hides itself and opens the next panel. Offline it
// moves on at once; on a panel shown while the game is paused it waits in real time.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class Load_Reward : public eng::Component {
 public:
  float tIme = 6.0f;                 ///< s (scaled) from opening until the step ends, on ordinary panels
  eng::Ref<eng::GameObject> This_P;  ///< the ad-break panel itself
  eng::Ref<eng::GameObject> Next_P;  ///< opened when the step ends
  bool AD = false;                   ///< this showing put up the medium rectangle; cleared on close
  bool PausePanel = false;           ///< shown while the time scale is 0: waits in real time

  static constexpr double kInterstitialAt = 2.0;  ///< s after opening
  static constexpr double kMediumAt = 3.0;        ///< s after opening (ordinary panels)
  static constexpr double kPausedEndAfter = 4.0;  ///< s of real time after the interstitial

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine ShowAdsOnRealTime();
  void task1();
  void task2();
  void chk();
  void skip();
};
