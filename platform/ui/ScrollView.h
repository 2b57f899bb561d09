// A vertical scrolling area: `content` (a child rect anchored at the top) moves inside this
// object's rect, which clips it. Dragging scrolls; verticalNormalizedPosition is 1 at the top
// and 0 at the bottom.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class ScrollView : public eng::Component {
 public:
  eng::Ref<RectTransform> content;
  float dragThreshold = 12.0f;      ///< canvas units moved before a press becomes a scroll
  float decelerationRate = 0.135f;  ///< share of fling speed left after one second
  bool inertia = true;

  float verticalNormalizedPosition() const { return position_; }
  /// Clamped to [0, 1]; stops any fling.
  void SetVerticalNormalizedPosition(float p);
  /// How far content can move, canvas units (0 when it fits).
  float scrollRange() const;

  void LateUpdate() override;
  /// Places the content for the current position (the UI does this before drawing).
  void ApplyPosition();

 private:
  friend class UISystem;
  void DragBy(float canvasDy);
  void EndDrag(float velocity);
  float position_ = 1.0f;
  float velocity_ = 0.0f;  // canvas units per second, content moving up is positive
  bool dragging_ = false;
};

}  // namespace ui
