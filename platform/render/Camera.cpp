// Camera maths. The view is left-handed (+z forward, +x right, +y up, as the transforms
// are authored); the projection is GL's, so the view matrix mirrors z.
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace gfx {

// Builds an orthonormal basis with right, up and forward as its columns. `up` only chooses the
// roll: the up axis is recomputed from the other two, so the result stays a pure rotation.
// `forward` must not be zero, since it is normalized first.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  // With `up` parallel to forward the cross product vanishes, so another axis stands in. For
  // forward (0, 1, 0), |f.y| is 1, x is picked and right becomes (0, 0, 1).
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

Camera* Camera::main() {
  if (!eng::Engine::HasCurrent()) return nullptr;
  Camera* first = nullptr;
  for (eng::GameObject* o : eng::Engine::Current().activeObjects()) {
    if (o->IsDestroyed()) continue;
    auto* c = o->GetComponent<Camera>();
    if (!c || !c->enabled()) continue;
    if (o->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  const int w = eng::Screen::width(), h = eng::Screen::height();
  return h > 0 ? static_cast<float>(w) / h : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
  const eng::Transform& t = transform();
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The object's scale is left out of the inverse. The mirror comes last because glm::perspective
  // looks down -z: a point 5 ahead gets z = -5 and so clip.w = 5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
  const float depth = glm::dot(world - transform().position(), transform().forward());
  // A point in the camera's own plane has no screen position; returning here avoids dividing by
  // zero, and the depth still holds. Behind the camera w is negative, so x and y come out mirrored
  // and only the negative z tells.
  if (std::abs(clip.w) < 1e-12f) return {0.0f, 0.0f, depth};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * eng::Screen::width(), (ndc.y * 0.5f + 0.5f) * eng::Screen::height(), depth};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  const glm::vec2 ndc{w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f, h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f};
  const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Half the view's height at distance z is tan(fov / 2) × z: with a 90 degree field and z = 10,
  // the top edge lies 10 above the axis.
  const glm::vec3 local{ndc.x * halfH * aspect() * screen.z, ndc.y * halfH * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
  // One unit beyond the first point, so the difference has length even for a near plane of 0. The
  // ray starts on the near plane, not at the camera.
  const glm::vec3 farPoint = ScreenToWorldPoint({screen, 1.0f + nearClipPlane});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace gfx
