// Ready-made states: a lift and its return, a steady spin, a pulse, a swing with events
// at points of its sweep, and a boolean-driven raise for controllers.
#pragma once

#include <string>

#include "platform/anim/AnimState.h"

namespace anim {

class Animator;

/// Moves smoothly from wherever the object is to `offset` over `seconds`, and holds.
/// Lift("Up", {0, 0.5, 0}, 0.2) raises; Lift("Down", {0, 0, 0}, 0.2) lowers back to rest.
AnimState Lift(std::string name, glm::vec3 offset, float seconds);
/// Turns at `degreesPerSecond` about `axis` (a unit axis: x, y or z), looping.
AnimState Spin(std::string name, glm::vec3 axis, float degreesPerSecond);
/// Grows to `peak` × rest scale and back every `period` seconds, looping; `rate` poses a
/// second (0: every frame).
AnimState Pulse(std::string name, float peak, float period, float rate = 0.0f);
/// Swings from `fromDegrees` to `toDegrees` about `axis` and back every `period` seconds,
/// at constant speed, looping.
AnimState Swing(std::string name, glm::vec3 axis, float fromDegrees, float toDegrees, float period);
/// Adds states "<param>On" (lifted by `offset`) and "<param>Off" (rest) with transitions
/// driven by the boolean `param`, starting at rest.
void AddBoolLift(Animator& animator, const std::string& param, glm::vec3 offset, float seconds);

}  // namespace anim
