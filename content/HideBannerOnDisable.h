// The level's bottom banner goes with the screen that asked for it: this hides it when that
// screen's object goes (the store covers the HUD; the menu has no room for a banner).
#pragma once

#include "platform/engine/Component.h"

namespace content {

class HideBannerOnDisable : public eng::Component {
 public:
  void OnDisable() override;
};

}  // namespace content
