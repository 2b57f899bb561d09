// Progress bar value, clamped to its range, and the fill that shows it.
#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <utility>

namespace ui {

void ProgressBar::SetRange(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  min_ = lo;
  max_ = hi;
  SetValue(value_);
}

void ProgressBar::SetValue(float v) {
  value_ = std::clamp(v, min_, max_);
  ApplyFill();
}

float ProgressBar::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void ProgressBar::ApplyFill() {
  if (Image* f = fill.get())
    if (auto* rt = f->rectTransform()) {
      rt->anchorMin.x = 0.0f;
      rt->anchorMax.x = normalizedValue();
    }
}

}  // namespace ui
