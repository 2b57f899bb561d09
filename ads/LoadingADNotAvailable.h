// The small notice that no ad is available right now: a card near the bottom of the screen
// that the ads manager switches on when a rewarded show finds no tier to show from. It goes
// away by itself after a few seconds of real time (the game may be paused under it).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class LoadingADNotAvailable : public eng::Component {
 public:
  double showSeconds = 2.5;  ///< s of real time on screen

  void OnEnable() override;

 private:
  eng::Routine HideLater();
};

namespace ads {

/// Builds the notice, switched off, under `parent` (the ads manager's object, so it lives as
/// long as the manager), and returns its object.
eng::GameObject* BuildLoadingADNotAvailable(eng::GameObject* parent);

}  // namespace ads
