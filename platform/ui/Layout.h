// Internal: the placed rect of a UI object, computed from its parent's placement.
#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace ui::detail {

struct Placed {
  glm::mat3 toScreen{1.0f};  ///< own space to pixels
  Rect rect;                 ///< own space
};

/// The canvas root's placement (own space = canvas units from the lower-left corner).
Placed PlaceCanvas(const Canvas& canvas);
/// A child placed inside its parent's placement; `extraScale` scales about the pivot.
Placed PlaceChild(const Placed& parent, const RectTransform& rt, float extraScale = 1.0f);
/// The placement of any UI object, walking up to its canvas (or the screen).
Placed PlaceOf(const RectTransform& rt);

inline glm::mat3 Translate2D(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}
inline glm::mat3 Scale2D(glm::vec2 s) {
  glm::mat3 m(1.0f);
  m[0][0] = s.x;
  m[1][1] = s.y;
  return m;
}
inline glm::mat3 Rotate2D(float radians) {
  glm::mat3 m(1.0f);
  const float c = std::cos(radians), s = std::sin(radians);
  m[0] = {c, s, 0.0f};
  m[1] = {-s, c, 0.0f};
  return m;
}

}  // namespace ui::detail
