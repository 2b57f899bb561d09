// Tweens of UI controls: a scroll view's vertical normalised position (1 top, 0 bottom).
#pragma once

#include "platform/tween/Tween.h"

namespace ui {
class ScrollView;
}

namespace tween {

/// Scrolls `view` to `target` over `duration` s (OutQuad); `snapping` rounds to 0 or 1.
/// Killed with the view.
Handle DoVerticalNormalizedPos(ui::ScrollView& view, float target, float duration, bool snapping = false);

}  // namespace tween
