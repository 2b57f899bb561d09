// The physics world, one per engine: every enabled collider, the trigger pass after each
// fixed step, ray casts, and pointer picking.
//
// Triggers: a pair overlaps when at least one of the two is a trigger and they belong to
// different objects. After every fixed step (after the rope solver) each overlapping pair
// gets OnTriggerEnter on its first step and OnTriggerStay on every later one; a pair that
// stops overlapping gets OnTriggerExit. Exits of the step come first, then enters, then
// stays, so a head moving from one node volume straight into the next ends up "inside".
// Switching a collider off (disable, deactivate, destroy) sends the exits of its pairs at
// once, while both sides still exist. A volume switched on while already overlapping gets
// its enter after the next fixed step. Each message goes to every enabled component of
// both objects, with the other collider as argument.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PointerPicker.h"

namespace phys {

class World {
 public:
  /// Order of the trigger pass among FixedStep hooks (the rope solver runs before it).
  static constexpr int kTriggerOrder = 200;
  /// Order of picking among Pointer hooks (the UI hit-tests first, at a lower order).
  static constexpr int kPickOrder = 100;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current engine's world, created on first use.
  static World& Get() { return eng::Engine::Current().Service<World>(); }

  /// Every collider (hits of triggers too unless `hitTriggers` is false) on a layer in
  /// `layerMask` that the ray meets within `length`, nearest first. A ray that starts
  /// inside a collider hits it at distance 0.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float length,
                                     std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
  /// The nearest of RaycastAll; false when nothing is hit.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float length, RaycastHit& hit,
               std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;

  PointerPicker& picker() { return picker_; }

  /// Enabled colliders on active objects, in the order they were switched on.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  /// Changes whenever a collider joins or leaves.
  std::uint64_t version() const { return version_; }

  /// Called by Collider when it is switched on and off.
  void Add(Collider& c);
  void Remove(Collider& c);

  /// The trigger pass (runs after every fixed step; public for tools and tests).
  void UpdateTriggers();

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // lower id first
  struct Touch {
    Collider* a;
    Collider* b;
  };
  enum class Event { Exit, Enter, Stay };
  struct PendingEvent {
    Event kind;
    eng::Ref<Collider> a, b;
  };

  void Deliver(Event kind, Collider& a, Collider& b);

  std::vector<Collider*> colliders_;
  std::map<PairKey, Touch> touching_;
  std::uint64_t nextId_ = 1;
  std::uint64_t version_ = 0;
  PointerPicker picker_;
  eng::Engine::HookId triggerHook_ = 0, pickHook_ = 0;
};

/// Facades in the engine's vocabulary.
inline std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float length,
                                          std::uint32_t layerMask = kAllLayers) {
  return World::Get().RaycastAll(origin, direction, length, layerMask);
}
inline void SetPointerRaySource(PointerPicker::RaySource source) {
  World::Get().picker().SetRaySource(std::move(source));
}

}  // namespace phys
