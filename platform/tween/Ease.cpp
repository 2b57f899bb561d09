// The easing curves.
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace tween {

// Turns progress into eased progress, clamping it first so that times outside 0..1 give a curve's
// end values. OutBack is the one curve that leaves 0..1: at t = 0.5 it gives 1 - 0.338 + 0.425 =
// 1.088, and it peaks near 1.1.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(3.14159265f * t);
    case Ease::OutBack: {
      constexpr float c = 1.70158f;
      const float u = t - 1.0f;
      return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
    }
  }
  return t;
}

}  // namespace tween
