// The multiplier needle's side of the level-complete offer: its sweep calls SetValue with
// the factor of each zone it enters, which reaches the offer and ticks.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}
class MultiRewardSc;

class SetRewardValue : public eng::Component {
 public:
  eng::Ref<MultiRewardSc> cashM;       ///< the offer this needle feeds
  eng::Ref<ui::Text> TimeText;         ///< a hint label, hidden by AdClick
  eng::Ref<audio::AudioSource> sound;  ///< played on every factor change

  /// The needle entered a zone worth `val`: the offer takes the factor, the tick plays.
  void SetValue(int32_t val);
  /// Hides `TimeText` (the player has stopped the needle).
  void AdClick();
};
