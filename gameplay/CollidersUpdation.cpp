// CollidersUpdation: rope volumes, the tangle check after each release, and the win test.
#include "gameplay/CollidersUpdation.h"

#include <algorithm>

#include "foundation/Instance.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ObjectDragger.h"
#include "gameplay/RopeColliderCheck.h"
#include "gameplay/RopeHandler.h"
#include "platform/engine/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

void CollidersUpdation::Awake() { instance::NewerReplaces(Instance, this); }

void CollidersUpdation::OnEnable() {
  Invoke("SetRopeInList", kVolumeDelay, [this] { SetRopeInList(); });
}

void CollidersUpdation::SetRopeInList() {
  if (!RopeSolver) return;
  const std::vector<rope::RopeActor*> actors = RopeSolver->actors();
  for (rope::RopeActor* actor : actors) {
    eng::GameObject& obj = actor->gameObject();
    auto* volume = obj.AddComponent<phys::MeshCollider>();
    auto* flag = obj.AddComponent<RopeColliderCheck>();
    RopeCol.push_back(flag);
    volume->convex = true;
    volume->isTrigger = true;
    RopeColliders.push_back(volume);
  }
}

void CollidersUpdation::ColliderOnOff(bool chek) {
  for (const auto& volume : RopeColliders)
    if (volume) volume->SetEnabled(chek);
  volumesMeasuring_ = chek;
  if (chek) return;
  for (const auto& flag : RopeCol)
    if (flag) flag->RopeCollide = false;
}

void CollidersUpdation::CheckColliderCon() {
  // A drag clears every flag on each of its frames; a check that ran now (or after a drag
  // that ended before the volumes came back on) would free every rope. The release that
  // ends the drag schedules its own check.
  if (ObjectDragger::DraggingRope || !volumesMeasuring_) return;
  eng::Debug::Log("ColliCheck");
  for (size_t i = 0; i < RopeCol.size(); ++i) {
    RopeColliderCheck* flag = RopeCol[i].get();
    if (!flag || flag->RopeCollide) continue;
    auto* handler = flag->gameObject().GetComponent<RopeHandler>();
    if (!handler || handler->separated()) continue;
    handler->OnRopeSeparate();
    Invoke("CheckParentNull", kWinTestDelay, [this] { CheckParentNull(); });
  }
}

void CollidersUpdation::CheckParentNull() {
  if (transform().childCount() == 0 && GamePlayManager::instance)
    GamePlayManager::instance->LevelComplate();
}

void CollidersUpdation::RemoveObjectFromList(RopeColliderCheck* colchek, phys::MeshCollider* col) {
  auto flag = std::find_if(RopeCol.begin(), RopeCol.end(),
                           [&](const eng::Ref<RopeColliderCheck>& r) { return r.get() == colchek; });
  if (flag != RopeCol.end()) RopeCol.erase(flag);
  auto volume = std::find_if(RopeColliders.begin(), RopeColliders.end(),
                             [&](const eng::Ref<phys::MeshCollider>& r) { return r.get() == col; });
  if (volume != RopeColliders.end()) RopeColliders.erase(volume);
}
