// ObjectOnOff: two delayed routines and their immediate undo.
#include "gameplay/ObjectOnOff.h"

#include "platform/engine/Engine.h"

namespace {
void SetAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool on) {
  for (const auto& obj : list)
    if (obj) obj->SetActive(on);
}
}  // namespace

void ObjectOnOff::OnEnable() {
  if (JustOn) StartCoroutine(ShowLater());
  if (JustOff) StartCoroutine(HideLater());
}

// The undo doesn't check whether a delay has run out: leaving always hides the On objects and
// shows the Off objects, whatever state they had before this component was enabled.
void ObjectOnOff::OnDisable() {
  if (JustOn) SetAll(On, false);
  if (JustOff) SetAll(Off, true);
}

eng::Routine ObjectOnOff::ShowLater() {
  co_await eng::Wait(OnDelay);
  SetAll(On, true);
}

eng::Routine ObjectOnOff::HideLater() {
  co_await eng::Wait(OffDelay);
  SetAll(Off, false);
}
