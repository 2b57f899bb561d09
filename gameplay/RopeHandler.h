// Releases a rope: frees its nodes, makes one head jump onto the other so the rope
// collapses, plays the merge sound, and 0.3 s later takes the rope out of the simulation
// and the scene and hides its heads.
#pragma once

#include "platform/engine/Engine.h"

namespace rope {
class RopeActor;
}
class ObjectDragger;

class RopeHandler : public eng::Component {
 public:
  static constexpr double kRemoveDelay = 0.3;  ///< release to removal, s
  static constexpr float kJumpHeight = 10.0f;
  static constexpr float kJumpSeconds = 0.3f;

  eng::Ref<ObjectDragger> Initial;  ///< the rope's first head
  eng::Ref<ObjectDragger> Final;    ///< the rope's second head
  eng::Ref<rope::RopeActor> RopeActor;  ///< found each time the component becomes active

  void Awake() override;
  void OnEnable() override;

  /// Releases the rope (once; a second call does nothing).
  void OnRopeSeparate();
  bool separated() const { return separated_; }

 private:
  void RemoveHer();
  bool separated_ = false;
};
