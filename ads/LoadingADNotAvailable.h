// The small notice that no ad is available right now, which the ads manager switches on when
// a rewarded show finds no tier to show from. It goes away by itself after a few seconds of
// real time (the game may be paused under it). content/ builds the card it sits on.
#pragma once

#include "platform/engine/Component.h"

class LoadingADNotAvailable : public eng::Component {
 public:
  double showSeconds = 2.5;  ///< s of real time on screen

  void OnEnable() override;

 private:
  eng::Routine HideLater();
};
