// Perspective camera component. It looks along its transform's forward (+z) with +x to the
// right of the screen and +y up; screen points are pixels from the bottom-left corner.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

namespace gfx {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The rotation whose forward (+z) is `forward` and whose up leans towards `up`.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

class Camera : public eng::Component {
 public:
  float fieldOfView = 50.0f;    ///< vertical, degrees
  float nearClipPlane = 0.1f;   ///< m
  float farClipPlane = 200.0f;  ///< m
  glm::vec4 backgroundColor{0.55f, 0.78f, 0.92f, 1.0f};
  glm::vec4 backgroundColorBottom{0.93f, 0.96f, 0.98f, 1.0f};  ///< the sky fades to this

  /// The enabled camera on an active object tagged "MainCamera", else the first one; null
  /// when there is none.
  static Camera* main();

  /// Uses eng::Screen's size for the aspect ratio.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  float aspect() const;

  /// (x, y) in screen pixels, z = distance in front of the camera along its forward axis.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  /// Inverse of WorldToScreenPoint: z is the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  /// A ray from the camera through the screen point.
  Ray ScreenPointToRay(glm::vec2 screen) const;
};

}  // namespace gfx
