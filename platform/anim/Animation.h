// A keyframe animation component: named states with their own playback speed, the first
// state played automatically when the component starts.
#pragma once

#include <string>

#include "platform/anim/AnimState.h"
#include "platform/anim/StatePlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {
class GameObject;
}

namespace anim {

class Animation : public eng::Component {
 public:
  bool playAutomatically = true;  ///< play the first state added when the component starts

  /// Animates `target` instead of this object (see Animator).
  void SetTarget(eng::GameObject* target);
  void AddState(AnimState state);

  /// Plays the first state; false when there is none.
  bool Play();
  /// Plays `state` from its start; false when there is no such state.
  bool Play(const std::string& state);
  void Stop();
  bool isPlaying() const { return player_.playing(); }
  bool IsPlaying(const std::string& state) const;

  /// Playback speed of one state (1 = as authored); unknown names are ignored.
  void SetSpeed(const std::string& state, float speed);
  /// 0 for an unknown state.
  float GetSpeed(const std::string& state) const;

  void Start() override;
  void Update() override;

 private:
  eng::Transform* target();  // null once a separate target is gone

  StatePlayer player_;
  std::string first_;
  eng::Ref<eng::GameObject> target_;
  bool hasTarget_ = false;
};

}  // namespace anim
