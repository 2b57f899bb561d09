// The playback core shared by Animator and Animation: a set of states, the one playing,
// its clock, fade-in and events, and writing the pose onto a transform.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimState.h"
#include "platform/engine/Transform.h"

namespace anim {

class StatePlayer {
 public:
  void Add(AnimState state);
  AnimState* Find(const std::string& name);
  const AnimState* Find(const std::string& name) const;
  /// Starts `name` at `normalizedTime` (0..1) of its length; false (and nothing changes)
  /// when there is no such state.
  bool Play(const std::string& name, float normalizedTime = 0.0f);
  void Stop();
  /// Moves the clock by `dt` × the state's speed × `speed` (never backwards), firing the
  /// events crossed.
  void Advance(float dt, float speed = 1.0f);

  const AnimState* current() const { return current_ < 0 ? nullptr : &states_[current_]; }
  /// Seconds into the current pass of the state.
  float time() const { return time_; }
  /// Time ÷ length; grows past 1 on loops; 1 once a non-looping state has ended.
  float normalizedTime() const;
  /// The normalised time of the pose shown: behind normalizedTime() between the ticks of a
  /// state posed a few times a second.
  float shownNormalizedTime() const;
  /// A state is set and, unless it loops, not yet at its end.
  bool playing() const;
  Pose pose() const;

  /// Writes the pose onto `t`, relative to the rest pose taken the first time.
  void ApplyTo(eng::Transform& t);
  /// Takes `t`'s present local pose as the rest pose.
  void CaptureRest(const eng::Transform& t);

 private:
  void FireEvents(const AnimState& s, float from, float to, bool fresh);
  float Phase(const AnimState& s) const;
  float ShownTime(const AnimState& s) const;

  std::vector<AnimState> states_;
  int current_ = -1;
  float time_ = 0.0f;         // within the current pass, 0..length
  float lastSpeed_ = 1.0f;    // the speed of the last Advance
  int loops_ = 0;             // passes completed
  bool fresh_ = false;        // not yet advanced since Play
  float shownFrom_ = 0.0f;    // the shown normalised time whose events have fired
  int generation_ = 0;        // counts Play calls
  long long posedTick_ = -1;  // the tick of `rate` last written by ApplyTo, of generation
  int posedGeneration_ = -1;
  Pose fadeFrom_;
  bool hasRest_ = false;
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 restScale_{1.0f};
};

}  // namespace anim
