// TangleTracker: the rope volumes and overlap flags both trackers keep (see TangleTracker.h).
#include "gameplay/TangleTracker.h"

#include <algorithm>

#include "gameplay/RopeColliderCheck.h"
#include "gameplay/RopeHandler.h"
#include "platform/physics/MeshCollider.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

// Gives each actor of the rope solver a convex volume and an overlap flag, and appends both to the
// tracker's lists so that the same index means the same rope. Overlap callbacks raise the flags;
// after ClearFlags, the flags still false mark ropes with no reported contact since then. A rope
// with a RopeHandler leaves both lists when its removal listeners run. Each call adds a new pair
// to each actor, so one call per layout is expected.
void TangleTracker::RegisterRopes(RopeVolume kind) {
  if (!RopeSolver) return;
  const std::vector<rope::RopeActor*> actors = RopeSolver->actors();
  for (rope::RopeActor* actor : actors) {
    eng::GameObject& obj = actor->gameObject();
    auto* volume = obj.AddComponent<phys::MeshCollider>();
    auto* flag = obj.AddComponent<RopeColliderCheck>();
    RopeCol.push_back(flag);
    volume->convex = true;
    volume->isTrigger = kind == RopeVolume::Trigger;
    RopeColliders.push_back(volume);
    if (auto* handler = obj.GetComponent<RopeHandler>()) {
      handler->OnRemoved([self = eng::Ref<TangleTracker>(this), flag = eng::Ref<RopeColliderCheck>(flag),
                          volume = eng::Ref<phys::MeshCollider>(volume)] {
        // The rope's handler keeps this listener, so it can run after the tracker is gone; self is
        // tested first.
        if (TangleTracker* t = self.get()) t->RemoveObjectFromList(flag.get(), volume.get());
      });
    }
  }
}

void TangleTracker::SwitchVolumes(bool on) {
  for (const auto& volume : RopeColliders)
    if (volume) volume->SetEnabled(on);
}

// The callbacks only ever raise a flag, so without this reset an old contact would count forever.
void TangleTracker::ClearFlags() {
  for (const auto& flag : RopeCol)
    if (flag) flag->RopeCollide = false;
}

std::vector<eng::Ref<RopeColliderCheck>> TangleTracker::UntouchedRopes() const {
  std::vector<eng::Ref<RopeColliderCheck>> untouched;
  for (const auto& flag : RopeCol)
    if (flag && !flag->RopeCollide) untouched.push_back(flag);
  return untouched;
}

// Each list is searched by pointer on its own, so an entry already gone from one does not stop the
// other's removal.
void TangleTracker::RemoveObjectFromList(RopeColliderCheck* colchek, phys::MeshCollider* col) {
  auto flag = std::find_if(RopeCol.begin(), RopeCol.end(),
                           [&](const eng::Ref<RopeColliderCheck>& r) { return r.get() == colchek; });
  if (flag != RopeCol.end()) RopeCol.erase(flag);
  auto volume = std::find_if(RopeColliders.begin(), RopeColliders.end(),
                             [&](const eng::Ref<phys::MeshCollider>& r) { return r.get() == col; });
  if (volume != RopeColliders.end()) RopeColliders.erase(volume);
}
