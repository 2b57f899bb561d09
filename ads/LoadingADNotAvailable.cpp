/*
 * Every enable starts a fresh countdown in a coroutine, which ends by deactivating the object.
 */
#include "ads/LoadingADNotAvailable.h"

#include "platform/engine/Engine.h"

void LoadingADNotAvailable::OnEnable() { StartCoroutine(HideLater()); }

eng::Routine LoadingADNotAvailable::HideLater() {
  co_await eng::WaitRealtime(showSeconds);
  gameObject().SetActive(false);
}
