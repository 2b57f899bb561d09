// The tweens game code starts: move, uniform scale, jump, shake of position or scale, and a
// float through a getter and setter. Each returns a Handle (see Tween.h for timing). Start
// values are read when the tween is started.
//
// Eases: move, scale and float default to OutQuad (change with SetEase). A jump moves at
// constant speed along the line to its target while its height follows parabolic hops. A
// shake runs its own fixed course (see DoShakePosition) and ignores the ease.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace eng {
class GameObject;
class Object;
class Transform;
}  // namespace eng

namespace tween {

/// World position to `target` over `duration` s; `snapping` rounds to whole units.
Handle DoMove(eng::Transform& t, glm::vec3 target, float duration, bool snapping = false);
/// Local position to `target`.
Handle DoLocalMove(eng::Transform& t, glm::vec3 target, float duration, bool snapping = false);
/// Local scale to (`target`, `target`, `target`).
Handle DoScale(eng::Transform& t, float target, float duration);
/// World position to `target` in `numJumps` hops that rise `jumpPower` above the straight
/// line at their middle, ending exactly on `target`.
Handle DoJump(eng::Transform& t, glm::vec3 target, float jumpPower, int numJumps, float duration,
              bool snapping = false);
/// Shakes the local position about where it starts and ends exactly there. `vibrato` is
/// shakes per second (at least 2 and at most 1000 in all); each shake goes `strength` from the start point
/// (shrinking to nothing over the tween with `fadeOut`) in a direction roughly opposite the
/// last one, turned by up to `randomness` degrees (0..180). Uses eng::Random.
Handle DoShakePosition(eng::Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
/// The same shake applied to the local scale.
Handle DoShakeScale(eng::Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
/// Any float of `target`: reads `getter` once at the start, then writes `setter` each frame.
Handle DoFloat(eng::Object& target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
               float duration);

/// Kills the tweens of `obj` (of its transform included); returns how many.
int Kill(eng::GameObject& obj, bool complete = false);
int Kill(eng::Object& target, bool complete = false);

}  // namespace tween
