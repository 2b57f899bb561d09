// Keyframed states for the animation components: a pose track on a transform (position
// offset, added rotation, uniform scale factor, all relative to the transform's rest pose),
// with speed, loop, a fade-in and events at normalised times.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace anim {

/// A pose relative to the rest pose of the animated transform.
struct Pose {
  glm::vec3 offset{0.0f};  ///< added to the rest local position, parent units
  glm::vec3 euler{0.0f};   ///< degrees about x, y, z, applied after the rest rotation
  float scale = 1.0f;      ///< factor on the rest local scale
};
/// Component-wise blend; `t` 0 gives a, 1 gives b.
Pose Mix(const Pose& a, const Pose& b, float t);

enum class Interp {
  Linear,  ///< constant speed between keys
  Smooth,  ///< eases in and out of every key (smoothstep)
};

struct Keyframe {
  float time = 0.0f;  ///< s from the start of the state
  Pose pose;
};

/// Called once each time playback crosses `normalizedTime` (every loop for looping states).
struct AnimEvent {
  float normalizedTime = 0.0f;  ///< 0..1 of the state's length
  std::function<void()> fn;
};

struct AnimState {
  std::string name;
  std::vector<Keyframe> keys;  ///< by time; the last key's time is the length
  Interp interp = Interp::Smooth;
  float speed = 1.0f;   ///< playback rate
  bool loop = false;    ///< wraps to the start; else holds the last key
  float fadeIn = 0.0f;  ///< s to blend from the pose the state was entered with
  /// Poses per second, 0: one every frame. Slow decoration looks the same at a few, and
  /// every pose that changes redraws its part of the screen.
  float rate = 0.0f;
  std::vector<AnimEvent> events;

  float length() const;  ///< s
  /// The track's pose `seconds` into the state (held before the first and after the last key).
  Pose Sample(float seconds) const;
};

}  // namespace anim
