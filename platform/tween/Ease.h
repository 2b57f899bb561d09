// Easing curves: progress 0..1 in, eased progress out; every curve maps 0 to 0 and 1 to 1.
#pragma once

namespace tween {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  ///< the default of every tween: quick start, gentle arrival
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InOutSine,
  OutBack,  ///< overshoots a little, then settles
};

float Evaluate(Ease ease, float t);

}  // namespace tween
