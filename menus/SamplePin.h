// What the store asks of a sample pin on its stage: show a pin skin and play its "Store"
// animation. The level's pin handler (gameplay/PinsHandler.h) is one; the store knows no
// more of it, so the menus never reach into the level.
#pragma once

#include "platform/engine/Component.h"

class SamplePin : public eng::Component {
 public:
  /// Shows pin skin `pinValue` and plays "Store".
  virtual void SetAllPinsInStore(int pinValue) = 0;
};
