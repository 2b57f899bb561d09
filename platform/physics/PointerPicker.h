// Pointer picking: a press goes to the nearest collider under the pointer; that object's
// components get OnPointerDown, then OnPointerDrag on every later frame of the press, and
// OnPointerUp on the release wherever the pointer is then. Presses the UI claimed are skipped.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Shapes.h"

namespace phys {

class World;

struct PickSettings {
  std::uint32_t layerMask = kAllLayers;  ///< layers a press can land on
  float maxDistance = 1000.0f;           ///< m along the ray
  /// Triggers (node volumes, rope volumes) are skipped, so they never hide a solid
  /// collider inside them from the pointer.
  bool hitTriggers = false;
};

class PointerPicker {
 public:
  /// Turns a screen point (pixels, bottom-left origin) into a world ray; the app sets it
  /// from its camera, tests give their own.
  using RaySource = std::function<Ray(glm::vec2 screenPoint)>;

  PickSettings settings;

  void SetRaySource(RaySource source) { source_ = std::move(source); }
  bool hasRaySource() const { return static_cast<bool>(source_); }
  /// The object of the press in progress, or null.
  eng::GameObject* pressed() const { return pressed_.get(); }

  /// Runs once per frame in the Pointer phase, after the UI.
  void Update(const World& world);

 private:
  RaySource source_;
  eng::Ref<eng::GameObject> pressed_;
};

}  // namespace phys
