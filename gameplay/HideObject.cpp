// HideObject: a delayed self-deactivation.
#include "gameplay/HideObject.h"

#include "platform/engine/GameObject.h"

// Each enable schedules OffgameObj through Invoke, and that call deactivates the whole owning
// object.
void HideObject::OnEnable() {
  Invoke("OffgameObj", OffDelay, [this] { OffgameObj(); });
}

void HideObject::OffgameObj() { gameObject().SetActive(false); }
