// On the store's panel: showing the panel runs the store's opening sequence, hiding it
// gives the music back to the menu or the level.
#pragma once

#include "platform/engine/Engine.h"

class Store;

class StorePos : public eng::Component {
 public:
  eng::Ref<Store> StoreOnNow;

  void OnEnable() override;
  void OnDisable() override;
};
