// Finds the facade once and forwards the button's press to it.
#include "ads/AdsHandler.h"

#include "platform/engine/Engine.h"

void AdsHandler::Awake() { mediationHandler = eng::FindFirstObjectOfType<MediationHandler>(); }

void AdsHandler::showAD() {
  if (auto* m = mediationHandler.get()) m->ShowInterstitial();
}
