// The registry of colliders the rope solver knows: one handle per enabled collider, each
// naming the collider component that owns it. Contacts name colliders by handle index.
// One per engine (the process has one engine while the game runs).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace rope {

struct ColliderHandle {
  eng::Ref<phys::Collider> owner;
  /// The collider, or null once it was switched off or destroyed.
  phys::Collider* Owner() const { return owner.get(); }
};

class ColliderWorld {
 public:
  static ColliderWorld& GetInstance() { return eng::Engine::Current().Service<ColliderWorld>(); }

  /// Handles by index; a freed handle keeps its index with an empty owner until reused.
  const std::vector<ColliderHandle>& colliderHandles() const { return handles_; }
  /// Brings the handles up to date with the physics world: colliders switched on get a
  /// handle (lowest free index first), those switched off lose theirs.
  void Sync();
  /// Handle index of a collider, or -1.
  int HandleOf(const phys::Collider& c) const;

 private:
  std::vector<ColliderHandle> handles_;
  std::vector<std::uint64_t> ids_;  // physics id per handle, 0 when free
  std::map<std::uint64_t, int> byId_;
  std::uint64_t seenVersion_ = ~std::uint64_t{0};
};

}  // namespace rope
