/*
 * Turns the pointer's state in each frame into down, drag and up calls on one object, which
 * pressed_ remembers from the press to the release.
 */
#include "platform/physics/PointerPicker.h"

#include <memory>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/physics/SendToComponents.h"
#include "platform/physics/World.h"

namespace phys {

void PointerPicker::Update(const World& world) {
  if (eng::Input::pointerPressedThisFrame()) {
    // Cleared ahead of the early returns, so a claimed press or a miss leaves no older object to
    // drag.
    pressed_ = nullptr;
    if (eng::Input::pointerClaimed() || !source_) return;
    const Ray ray = source_(eng::Input::pointerPosition());
    const auto hits =
        world.RaycastAll(ray.origin, ray.direction, settings.maxDistance, settings.layerMask, settings.hitTriggers);
    if (hits.empty()) return;
    pressed_ = hits.front().gameObject;
    SendToComponents(*hits.front().gameObject, [](eng::Component& c) { c.OnPointerDown(); });
    return;
  }
  eng::GameObject* obj = pressed_.get();
  if (!obj) return;
  if (eng::Input::pointerReleasedThisFrame()) {
    // Cleared before the handlers run, so pressed() is already null inside OnPointerUp.
    pressed_ = nullptr;
    if (obj->activeInHierarchy()) SendToComponents(*obj, [](eng::Component& c) { c.OnPointerUp(); });
  } else if (eng::Input::pointerHeld() && obj->activeInHierarchy()) {
    SendToComponents(*obj, [](eng::Component& c) { c.OnPointerDrag(); });
  }
}

}  // namespace phys
