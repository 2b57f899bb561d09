// CollidersUpdation1: the polling tracker that hides free ropes after each drag.
#include "gameplay/CollidersUpdation1.h"

#include "gameplay/ObjectDragger.h"
#include "gameplay/RopeColliderCheck.h"

// Polls the drag flag and turns the start and end of a drag into one ColliderOnOff call each, with
// LastOne remembering which was handled last.
void CollidersUpdation1::OnEnable() {
  Invoke("SetRopeInList", kVolumeDelay, [this] { SetRopeInList(); });
}

void CollidersUpdation1::SetRopeInList() {
  RegisterRopes(RopeVolume::Solid);
  CanCheckNow = true;
}

void CollidersUpdation1::Update() {
  if (ObjectDragger::DraggingRope && CanCheckNow) {
    if (LastOne) return;
    // Set before the call, because ColliderOnOff reads LastOne to choose between clearing the
    // flags and scheduling the check.
    LastOne = true;
    ColliderOnOff(false);
  } else if (LastOne) {
    LastOne = false;
    ColliderOnOff(true);
  }
}

void CollidersUpdation1::ColliderOnOff(bool chek) {
  SwitchVolumes(chek);
  if (!LastOne)
    Invoke("CheckColliderCon", kCheckDelay, [this] { CheckColliderCon(); });
  else
    ClearFlags();
}

void CollidersUpdation1::CheckColliderCon() {
  for (const auto& flag : UntouchedRopes()) flag->gameObject().SetActive(false);
}
