// Shows the `On` objects and hides the `Off` objects a delay after its object becomes
// active, and puts both lists back at once when it becomes inactive.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class ObjectOnOff : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> On;   ///< shown after OnDelay; empty entries skipped
  std::vector<eng::Ref<eng::GameObject>> Off;  ///< hidden after OffDelay; empty entries skipped
  float OnDelay = 0.0f;                        ///< s
  float OffDelay = 0.0f;                       ///< s
  bool JustOn = false;                         ///< the On part is in use
  bool JustOff = false;                        ///< the Off part is in use

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine ShowLater();
  eng::Routine HideLater();
};
