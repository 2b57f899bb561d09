// The engine service that runs every tween once per frame in the Tween phase.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

namespace eng {
class Object;
}

namespace tween {

class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  static TweenSystem& Get();

  /// Starts `t` (it first advances in the next frame).
  Handle Add(std::shared_ptr<Tween> t, const eng::Object* target);
  /// Kills every running tween on `target`; returns how many.
  int Kill(const eng::Object* target, bool complete = false);
  int running() const;

 private:
  struct Entry {
    std::shared_ptr<Tween> tween;
    const eng::Object* target;  // only compared, never followed
  };
  void Update();

  eng::Engine& engine_;
  eng::Engine::HookId hook_ = 0;
  std::vector<Entry> tweens_;
};

}  // namespace tween
