// Closes a store left open under a screen that takes over from it (the level's complete
// panel): the win's panel is what the player sees, and Next starts a level with no store up.
#pragma once

#include "platform/engine/Component.h"

namespace content {

class CloseStoreOnEnable : public eng::Component {
 public:
  void OnEnable() override;
};

}  // namespace content
