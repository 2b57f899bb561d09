// Fills an ad break's progress bar over the break's length, in real time on a break shown
// while the game is paused, as its Load_Reward step counts.
#pragma once

#include "menus/Load_Reward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/ProgressBar.h"

namespace content {

class AdBreakBar : public eng::Component {
 public:
  eng::Ref<ui::ProgressBar> bar;
  eng::Ref<Load_Reward> step;

  void OnEnable() override;
  void Update() override;

 private:
  double start_ = -1.0;  ///< s, on the step's clock; negative until the first frame
};

}  // namespace content
