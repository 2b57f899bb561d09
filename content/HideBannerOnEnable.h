// Hides a bottom banner left over from a level when a screen with no room for one opens (the
// main menu).
#pragma once

#include "platform/engine/Component.h"

namespace content {

class HideBannerOnEnable : public eng::Component {
 public:
  void OnEnable() override;
};

}  // namespace content
