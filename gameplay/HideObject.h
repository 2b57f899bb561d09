// Hides its own object a fixed time after every activation.
#pragma once

#include "platform/engine/Component.h"

class HideObject : public eng::Component {
 public:
  float OffDelay = 3.0f;  ///< s after activation

  void OffgameObj();
  void OnEnable() override;
};
