// Shows the medium-rectangle banner while its panel is active; when the panel goes away
// it hides it and, outside the menu and level scenes, puts the small banner back at Top.
#pragma once

#include "ads/MediationHandler.h"
#include "platform/engine/Object.h"

class MediumBannerHandler : public eng::Component {
 public:
  /// The facade object, looked up once when the component is created (empty if none).
  eng::Ref<MediationHandler> mediationHandler;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
