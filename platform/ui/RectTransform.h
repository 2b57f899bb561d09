// Rect layout of a UI object inside its parent's rect, in canvas units (the 1080x1920
// reference). The object's transform carries the rest: localPosition.xy is the anchored
// position (pivot offset from the anchor point), localScale scales and the z rotation turns
// the object about its pivot, children included.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace ui {

class Canvas;

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform : public eng::Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};  ///< 0..1 of the parent rect, bottom-left
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};          ///< 0..1 of this rect
  glm::vec2 sizeDelta{100.0f, 100.0f};  ///< size minus the anchors' span, canvas units

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  /// Sets sizeDelta so that the rect has `size` under the current anchors.
  void SetSize(glm::vec2 size);
  /// Stretches between the anchors with insets: offsetMin from the lower-left anchor,
  /// offsetMax from the upper-right one (negative shrinks), as canvas units.
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;

  /// This rect in its own space: min = -pivot * size.
  Rect rect() const;
  /// Local (own space) to screen pixels, through every parent up to the canvas.
  glm::mat3 localToScreen() const;
  /// Axis-aligned bounds on screen, pixels.
  Rect screenRect() const;
  /// Whether a screen point (pixels) lies inside the rect (rotation included).
  bool ContainsScreenPoint(glm::vec2 p) const;

  RectTransform* parentRect() const;
  /// The canvas this object is drawn on (nearest one above, itself included), or null.
  Canvas* canvas() const;

  /// Parent's rect size in canvas units (the canvas size at the top).
  glm::vec2 parentSize() const;
  /// Pivot position in the parent's own space.
  glm::vec2 pivotInParent() const;
};

}  // namespace ui
