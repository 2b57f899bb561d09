// An animation controller: named keyframe states played by name, boolean parameters whose
// transitions switch states, and enable/disable (a disabled controller holds its pose).
//
// The states move a target transform relative to its rest pose, and own that transform's
// local pose while they play. The target is the controller's own object unless SetTarget
// names another; when code also moves the object (a dragged head that lifts on "Up"), put
// the animated part on a child and target the child, so code and animation never fight.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimState.h"
#include "platform/anim/StatePlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {
class GameObject;
}

namespace anim {

/// When parameter `param` reads `value`, switch to state `to` (from `from`, or any state
/// when `from` is empty). Checked every update, in the order added; the first that fires wins.
struct Transition {
  std::string param;
  bool value = true;
  std::string to;
  std::string from;
};

class Animator : public eng::Component {
 public:
  float speed = 1.0f;        ///< multiplies every state's speed
  std::string defaultState;  ///< played when the controller starts, if set

  /// Animates `target` (a child, usually) instead of this object; its present local pose
  /// becomes the rest pose.
  void SetTarget(eng::GameObject* target);
  void AddState(AnimState state);
  void AddTransition(Transition t);
  bool HasState(const std::string& name) const;

  /// Starts `state` from its beginning (blending in over its fade-in); if that state is
  /// already playing (looping, or not yet at its end) it carries on instead, so a spin asked
  /// for again does not jump back. Unknown names log a warning and change nothing.
  void Play(const std::string& state);
  /// Starts `state` at `normalizedTime` (0..1) whether or not it is already playing.
  void Play(const std::string& state, float normalizedTime);
  void SetBool(const std::string& name, bool value);
  /// False for a parameter never set.
  bool GetBool(const std::string& name) const;

  /// The playing state's name, empty before any.
  std::string currentState() const;
  float normalizedTime() const { return player_.normalizedTime(); }
  bool isPlaying() const { return player_.playing(); }

  void Start() override;
  void Update() override;

 private:
  eng::Transform* target();  // null once a separate target is gone
  void CheckTransitions();

  StatePlayer player_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool> bools_;
  eng::Ref<eng::GameObject> target_;
  bool hasTarget_ = false;
};

}  // namespace anim
