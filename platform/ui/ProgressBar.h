// A horizontal progress bar: a fill image stretched from the left by the value's share of
// [minValue, maxValue]. The value is clamped when set and read back clamped.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"

namespace ui {

class ProgressBar : public eng::Component {
 public:
  eng::Ref<Image> fill;  ///< its anchors are driven by the value

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Sets the range (swapped if reversed) and re-clamps the value.
  void SetRange(float minValue, float maxValue);
  float value() const { return value_; }
  void SetValue(float v);
  /// 0..1 share of the range.
  float normalizedValue() const;

  void LateUpdate() override { ApplyFill(); }
  void ApplyFill();

 private:
  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

}  // namespace ui
