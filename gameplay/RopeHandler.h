// Releases a rope: frees its nodes, makes one head jump onto the other so the rope
// collapses, plays the merge sound, and 0.3 s later takes the rope out of the simulation
// and the scene and hides its heads.
#pragma once

#include <functional>
#include <vector>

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

  eng::Ref<ObjectDragger> Initial;      ///< the rope's first head
  eng::Ref<ObjectDragger> Final;        ///< the rope's second head
  eng::Ref<rope::RopeActor> RopeActor;  ///< found each time the component becomes active

  void Awake() override;
  void OnEnable() override;

  /// Releases the rope (once; a second call does nothing).
  void OnRopeSeparate();
  bool separated() const { return separated_; }
  /// Runs `listener` when the rope is removed (0.3 s after its release), before its object
  /// goes: how the trackers that hold its volume learn to forget it.
  void OnRemoved(std::function<void()> listener) { removed_.push_back(std::move(listener)); }

 private:
  void RemoveHer();
  bool separated_ = false;
  std::vector<std::function<void()>> removed_;
};
