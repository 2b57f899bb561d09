// CollidersUpdation: the tangle check after each release, and the win test.
#include "gameplay/CollidersUpdation.h"

#include "foundation/Instance.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ObjectDragger.h"
#include "gameplay/RopeColliderCheck.h"
#include "gameplay/RopeHandler.h"
#include "platform/engine/Log.h"

void CollidersUpdation::Awake() { instance::NewerReplaces(Instance, this); }

void CollidersUpdation::OnEnable() {
  Invoke("SetRopeInList", kVolumeDelay, [this] { SetRopeInList(); });
}

void CollidersUpdation::ColliderOnOff(bool chek) {
  SwitchVolumes(chek);
  volumesMeasuring_ = chek;
  if (!chek) ClearFlags();
}

void CollidersUpdation::CheckColliderCon() {
  // A drag clears every flag on each of its frames; a check that ran now (or after a drag
  // that ended before the volumes came back on) would free every rope. The release that
  // ends the drag schedules its own check.
  if (ObjectDragger::DraggingRope || !volumesMeasuring_) return;
  eng::Debug::Log("ColliCheck");
  released_.clear();
  for (const auto& flag : UntouchedRopes()) {
    auto* handler = flag->gameObject().GetComponent<RopeHandler>();
    if (handler && !handler->separated()) released_.push_back(handler);
  }
  for (const auto& rope : released_) {
    if (RopeHandler* handler = rope.get()) handler->OnRopeSeparate();
    Invoke("CheckParentNull", kWinTestDelay, [this] { CheckParentNull(); });
  }
}

void CollidersUpdation::CheckParentNull() {
  if (transform().childCount() == 0 && GamePlayManager::instance) GamePlayManager::instance->LevelComplate();
}
