// DoVerticalNormalizedPos on the generic float tween.
#include "platform/tween/ScrollTweens.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollView.h"

namespace tween {

// Drives the scroll position through DoFloat; both lambdas hold a Ref and test it before use.
Handle DoVerticalNormalizedPos(ui::ScrollView& view, float target, float duration, bool snapping) {
  eng::Ref<ui::ScrollView> ref(&view);
  return DoFloat(
      view, [ref] { return ref ? ref->verticalNormalizedPosition() : 0.0f; },
      [ref, snapping](float v) {
        // Rounding applies to every value written, so the view flips between the ends: 0.4 writes
        // 0, 0.6 writes 1.
        if (ref) ref->SetVerticalNormalizedPosition(snapping ? std::round(v) : v);
      },
      target, duration);
}

}  // namespace tween
