// Vertical scrolling: the position (1 top, 0 bottom) places the content; drags move it and
// a fling slows down in real time, so it scrolls even while the game is paused.
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace ui {

float ScrollView::scrollRange() const {
  const RectTransform* view = gameObject().GetComponent<RectTransform>();
  const RectTransform* c = content.get();
  if (!view || !c) return 0.0f;
  return std::max(0.0f, c->rect().size.y - view->rect().size.y);
}

void ScrollView::SetVerticalNormalizedPosition(float p) {
  position_ = std::clamp(std::isfinite(p) ? p : 1.0f, 0.0f, 1.0f);
  velocity_ = 0.0f;
  ApplyPosition();
}

void ScrollView::ApplyPosition() {
  RectTransform* c = content.get();
  if (!c) return;
  c->SetAnchoredPosition({c->anchoredPosition().x, (1.0f - position_) * scrollRange()});
}

void ScrollView::DragBy(float dy) {
  const float range = scrollRange();
  if (range <= 0.0f) return;
  position_ = std::clamp(position_ - dy / range, 0.0f, 1.0f);
  ApplyPosition();
}

void ScrollView::EndDrag(float velocity) {
  dragging_ = false;
  velocity_ = inertia ? velocity : 0.0f;
}

void ScrollView::LateUpdate() {
  const float dt = static_cast<float>(eng::Time::unscaledDeltaTime());
  if (!dragging_ && std::abs(velocity_) > 1.0f && dt > 0.0f) {
    const float range = scrollRange();
    if (range > 0.0f) position_ -= velocity_ * dt / range;
    if (range <= 0.0f || position_ <= 0.0f || position_ >= 1.0f) velocity_ = 0.0f;
    position_ = std::clamp(position_, 0.0f, 1.0f);
    velocity_ *= std::pow(decelerationRate, dt);
  }
  ApplyPosition();
}

}  // namespace ui
