// The scene's directional light and ambient light; the renderer uses the first active one.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace gfx {

class Light : public eng::Component {
 public:
  glm::vec3 color{1.0f, 0.97f, 0.92f};
  float intensity = 0.92f;
  glm::vec3 ambientSky{0.55f, 0.6f, 0.7f};      ///< ambient from above
  glm::vec3 ambientGround{0.4f, 0.36f, 0.34f};  ///< ambient from below
  float shadowStrength = 0.55f;                 ///< 0 no shadow .. 1 black
  float shadowSoftness = 2.5f;                  ///< blur radius, shadow-map texels

  /// Direction the light travels: the transform's forward.
  glm::vec3 direction() const;
  /// The first enabled light on an active object, or null.
  static Light* main();
};

}  // namespace gfx
