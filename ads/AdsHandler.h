// A target for a scene button that shows an interstitial through the facade.
#pragma once

#include "ads/MediationHandler.h"
#include "platform/engine/Object.h"

class AdsHandler : public eng::Component {
 public:
  /// The facade object, looked up once when the component is created (empty if none).
  eng::Ref<MediationHandler> mediationHandler;

  void Awake() override;
  void showAD();
};
