/*
 * Keeps a stable index for each collider of the physics world, redoing the match only when the
 * world's version changes. Three members move together: a slot's owner, its id and the id's entry
 * in the map.
 */
#include "platform/rope/ColliderWorld.h"

#include <algorithm>
#include <set>

#include "platform/physics/World.h"

namespace rope {

void ColliderWorld::Sync() {
  const phys::World& world = phys::World::Get();
  if (world.version() == seenVersion_) return;
  seenVersion_ = world.version();
  std::set<std::uint64_t> live;
  for (phys::Collider* c : world.colliders()) live.insert(c->physicsId());
  // Freeing comes first, so new colliders can take these slots in the same pass.
  for (size_t i = 0; i < handles_.size(); ++i) {
    if (ids_[i] == 0 || live.count(ids_[i])) continue;
    byId_.erase(ids_[i]);
    ids_[i] = 0;
    handles_[i].owner = nullptr;
  }
  // The search never steps back, since slots behind it are already taken.
  size_t freeSearch = 0;
  for (phys::Collider* c : world.colliders()) {
    if (byId_.count(c->physicsId())) continue;
    while (freeSearch < ids_.size() && ids_[freeSearch] != 0) ++freeSearch;
    if (freeSearch == ids_.size()) {
      handles_.emplace_back();
      ids_.push_back(0);
    }
    handles_[freeSearch].owner = c;
    ids_[freeSearch] = c->physicsId();
    byId_[c->physicsId()] = static_cast<int>(freeSearch);
  }
}

int ColliderWorld::HandleOf(const phys::Collider& c) const {
  auto it = byId_.find(c.physicsId());
  return it == byId_.end() || c.physicsId() == 0 ? -1 : it->second;
}

}  // namespace rope
