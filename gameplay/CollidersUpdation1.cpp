// CollidersUpdation1: the polling tracker that hides free ropes after each drag.
#include "gameplay/CollidersUpdation1.h"

#include "gameplay/ObjectDragger.h"
#include "gameplay/RopeColliderCheck.h"
#include "platform/physics/MeshCollider.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

// Polls the drag flag that the heads share and acts only on its edges: the first frame of a drag
// switches the volumes off and clears the overlap flags, the first frame after it switches them on
// and queues the check. LastOne holds which side of the edge the tracker is on, so a drag of many
// frames causes one switch each way.
void CollidersUpdation1::OnEnable() {
  Invoke("SetRopeInList", kVolumeDelay, [this] { SetRopeInList(); });
}

void CollidersUpdation1::SetRopeInList() {
  if (RopeSolver) {
    const std::vector<rope::RopeActor*> actors = RopeSolver->actors();
    for (rope::RopeActor* actor : actors) {
      eng::GameObject& obj = actor->gameObject();
      auto* volume = obj.AddComponent<phys::MeshCollider>();
      RopeCol.push_back(obj.AddComponent<RopeColliderCheck>());
      volume->convex = true;
      RopeColliders.push_back(volume);
    }
  }
  CanCheckNow = true;
}

void CollidersUpdation1::Update() {
  if (ObjectDragger::DraggingRope && CanCheckNow) {
    if (LastOne) return;
    LastOne = true;
    ColliderOnOff(false);
  } else if (LastOne) {
    LastOne = false;
    ColliderOnOff(true);
  }
}

void CollidersUpdation1::ColliderOnOff(bool chek) {
  for (const auto& volume : RopeColliders)
    if (volume) volume->SetEnabled(chek);
  // Branches on LastOne, not on chek, so Update has to change LastOne before it calls this.
  if (!LastOne) {
    Invoke("CheckColliderCon", kCheckDelay, [this] { CheckColliderCon(); });
  } else {
    for (const auto& flag : RopeCol)
      if (flag) flag->RopeCollide = false;
  }
}

void CollidersUpdation1::CheckColliderCon() {
  for (const auto& flag : RopeCol)
    if (flag && !flag->RopeCollide) flag->gameObject().SetActive(false);
}
