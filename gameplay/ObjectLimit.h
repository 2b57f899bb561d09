// Keeps a head inside a box while switched on (enabled): each axis of the local position
// is clamped every frame; a minimum above its maximum wins.
#pragma once

#include "platform/engine/Engine.h"

class ObjectLimit : public eng::Component {
 public:
  // The x and z limits are written by ObjectDragger::DragLimiter; the scene sets y. Until
  // the first DragLimiter the limiter should be off (built disabled), since these defaults
  // would clamp a head into the unit cube.
  float minX = 0.0f, maxX = 1.0f;
  float minY = 0.0f, maxY = 1.0f;
  float minZ = 0.0f, maxZ = 1.0f;

  void Update() override;
};
