// Ready-made states built from keyframes.
#include "platform/anim/States.h"

#include <cmath>

#include "platform/anim/Animator.h"

namespace anim {

// Builds AnimState values from two or three keyframes and leaves playing them to the caller. The
// looping states end on a pose that looks the same as their first, so the wrap shows no jump. Lift
// instead gives both keys one pose, so its visible motion comes from the fade-in.
AnimState Lift(std::string name, glm::vec3 offset, float seconds) {
  AnimState s;
  s.name = std::move(name);
  Pose at;
  at.offset = offset;
  s.keys = {{0.0f, at}, {seconds, at}};
  s.fadeIn = seconds;  // the move itself is the blend from wherever the object was
  return s;
}

AnimState Spin(std::string name, glm::vec3 axis, float degreesPerSecond) {
  AnimState s;
  s.name = std::move(name);
  const float turn = degreesPerSecond < 0.0f ? -360.0f : 360.0f;
  // At 90 degrees per second a turn takes 360 / 90 = 4 s; at -90 it takes the same 4 s towards
  // -360. Zero speed would divide by zero, so it gets a 1 s loop whose end equals its start.
  const float period = degreesPerSecond == 0.0f ? 1.0f : 360.0f / std::fabs(degreesPerSecond);
  Pose end;
  end.euler = axis * (degreesPerSecond == 0.0f ? 0.0f : turn);
  s.keys = {{0.0f, Pose{}}, {period, end}};
  s.interp = Interp::Linear;
  s.loop = true;
  return s;
}

AnimState Pulse(std::string name, float peak, float period, float rate) {
  AnimState s;
  s.name = std::move(name);
  s.rate = rate;
  Pose big;
  big.scale = peak;
  s.keys = {{0.0f, Pose{}}, {period * 0.5f, big}, {period, Pose{}}};
  s.loop = true;
  return s;
}

AnimState Swing(std::string name, glm::vec3 axis, float fromDegrees, float toDegrees, float period) {
  AnimState s;
  s.name = std::move(name);
  Pose from, to;
  from.euler = axis * fromDegrees;
  to.euler = axis * toDegrees;
  // Each half period covers the whole sweep: -30 to 30 degrees with a period of 2 s moves at 60
  // degrees per second.
  s.keys = {{0.0f, from}, {period * 0.5f, to}, {period, from}};
  s.interp = Interp::Linear;
  s.loop = true;
  return s;
}

void AddBoolLift(Animator& animator, const std::string& param, glm::vec3 offset, float seconds) {
  animator.AddState(Lift(param + "On", offset, seconds));
  animator.AddState(Lift(param + "Off", glm::vec3(0.0f), seconds));
  // The targets must spell the names of the states added above.
  animator.AddTransition({param, true, param + "On", ""});
  animator.AddTransition({param, false, param + "Off", ""});
}

}  // namespace anim
