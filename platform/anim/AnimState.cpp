// Sampling a state's keyframe track.
#include "platform/anim/AnimState.h"

#include <algorithm>

namespace anim {

// Turns a keyframe track into a pose: Sample finds the keys on either side of a time and blends
// them with Mix. Keys must be sorted by time.
Pose Mix(const Pose& a, const Pose& b, float t) {
  return {a.offset + (b.offset - a.offset) * t, a.euler + (b.euler - a.euler) * t, a.scale + (b.scale - a.scale) * t};
}

float AnimState::length() const { return keys.empty() ? 0.0f : keys.back().time; }

Pose AnimState::Sample(float seconds) const {
  if (keys.empty()) return {};
  if (seconds <= keys.front().time) return keys.front().pose;
  if (seconds >= keys.back().time) return keys.back().pose;
  // The time is strictly inside the track here, so next - 1 exists.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), seconds, [](float s, const Keyframe& k) { return s < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  float u = span > 0.0f ? (seconds - prev->time) / span : 1.0f;
  // For example, u = 0.25 becomes 0.0625 * 2.5 = 0.156.
  if (interp == Interp::Smooth) u = u * u * (3.0f - 2.0f * u);
  return Mix(prev->pose, next->pose, u);
}

}  // namespace anim
