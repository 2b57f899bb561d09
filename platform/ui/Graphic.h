// Base of everything the UI draws (images, text). A graphic paints itself in its own rect
// space; raycastTarget makes it catch pointer presses (and hide them from the 3D scene).
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace gfx {
class Painter2D;
}

namespace ui {

class Graphic : public eng::Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// Draws into `rect` (own space; the painter's transform is already set). `tint`
  /// multiplies every colour (pressed and disabled looks).
  virtual void Paint(gfx::Painter2D& painter, const Rect& rect, glm::vec4 tint) = 0;
};

}  // namespace ui
