// A rope's overlap flag: set when the rope's volume touches another rope (tag "Rasi");
// only the tangle trackers (TangleTracker) clear it.
#pragma once

#include "platform/engine/Engine.h"

class RopeColliderCheck : public eng::Component {
 public:
  bool RopeCollide = false;

  void OnTriggerEnter(eng::Component& other) override;
  void OnTriggerStay(eng::Component& other) override;
};
