// The concrete tweens: transform moves, scale, jump, shakes, and a float by getter/setter.
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenSystem.h"

namespace tween {

namespace {

// Builds the tweens that game code starts and hands them to TweenSystem. Each Do function
// constructs a tween, which reads its start value at once, sets options such as snapping, and
// passes it to Start for the duration and registration. From then on Apply gets the eased progress
// k and the plain time fraction t, works out a value from the stored start, and writes it to the
// transform or setter. The game object or target given to Start is also the key by which Kill
// finds the tween.
constexpr long kMaxShakes = 1000;  // waypoints kept for the longest shakes

glm::vec3 Round(glm::vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Returns b itself from k = 1 on, so a tween ends on its exact target with no rounding error.
// Values of k below 0 are not clamped and go back past a.
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float k) { return k >= 1.0f ? b : a + (b - a) * k; }

/// A tween that writes one vec3 of a transform.
class TransformTween : public Tween {
 public:
  enum class Channel { WorldPosition, LocalPosition, LocalScale };
  // Read uses object_ and channel_, so start_ can only be filled in the body, once both are set.
  TransformTween(eng::Transform& t, Channel ch) : object_(&t.gameObject()), channel_(ch) { start_ = Read(); }

 protected:
  // Read and Write follow object_ without a check, so Apply may only run while this holds.
  bool TargetAlive() const override { return static_cast<bool>(object_); }
  glm::vec3 Read() const {
    eng::Transform& t = object_->transform();
    switch (channel_) {
      case Channel::WorldPosition: return t.position();
      case Channel::LocalPosition: return t.localPosition();
      case Channel::LocalScale: return t.localScale();
    }
    return {};
  }
  void Write(glm::vec3 v) {
    eng::Transform& t = object_->transform();
    // Rounds only the written value. start_ and the target stay unrounded, so a snapped move to
    // 2.4 ends on 2.
    if (snapping) v = Round(v);
    switch (channel_) {
      case Channel::WorldPosition: t.SetPosition(v); break;
      case Channel::LocalPosition: t.SetLocalPosition(v); break;
      case Channel::LocalScale: t.SetLocalScale(v); break;
    }
  }

 public:
  bool snapping = false;

 protected:
  eng::Ref<eng::GameObject> object_;
  Channel channel_;
  glm::vec3 start_{0.0f};
};

class ToTween : public TransformTween {
 public:
  ToTween(eng::Transform& t, Channel ch, glm::vec3 end) : TransformTween(t, ch), end_(end) {}

 protected:
  void Apply(float k, float) override { Write(Lerp(start_, end_, k)); }
  glm::vec3 end_;
};

// Along the line by the eased progress; `jumps` parabolic hops of height `power` on top.
class JumpTween : public ToTween {
 public:
  // A count of zero or less still gives one hop.
  JumpTween(eng::Transform& t, glm::vec3 end, float power, int jumps)
      : ToTween(t, Channel::WorldPosition, end), power_(power), jumps_(std::max(1, jumps)) {}

 protected:
  void Apply(float k, float t) override {
    glm::vec3 p = Lerp(start_, end_, k);
    if (t < 1.0f) {
      // hop is the fraction of the current hop, taken from t and not from k, so an ease cannot
      // bend the arc. hop * (1 - hop) peaks at 0.25, and the factor 4 lifts that to power_. With 2
      // jumps, t = 0.25 gives hop = 0.5 and the full height.
      const float hop = t * jumps_ - std::floor(t * jumps_);
      p.y += power_ * 4.0f * hop * (1.0f - hop);
    }
    Write(p);
  }
  float power_;
  int jumps_;
};

// Draws points in a cube and keeps those inside the unit ball, because normalizing the corners too
// would favour diagonal directions. Very short vectors are redrawn so the division stays accurate.
// The number of random values used therefore varies.
glm::vec3 RandomUnit() {
  for (;;) {
    glm::vec3 v(eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f));
    const float len = glm::length(v);
    if (len > 0.1f && len <= 1.0f) return v / len;
  }
}

// Roughly opposite `d`, turned by up to `randomness` degrees about a random perpendicular.
glm::vec3 NextDirection(glm::vec3 d, float randomness) {
  // The cross product with a random vector gives an axis at right angles to d. It vanishes when
  // the two are parallel, so z is tried next, and x serves when d itself lies along z.
  glm::vec3 axis = glm::cross(d, RandomUnit());
  if (glm::length(axis) < 1e-3f) axis = glm::cross(d, glm::vec3(0.0f, 0.0f, 1.0f));
  if (glm::length(axis) < 1e-3f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
  const float angle = glm::radians(eng::Random::Range(-randomness, randomness));
  return glm::angleAxis(angle, glm::normalize(axis)) * -d;
}

// Piecewise-linear through fixed waypoints about the start; the first and last are 0.
class ShakeTween : public TransformTween {
 public:
  ShakeTween(eng::Transform& t, Channel ch, float duration, float strength, int vibrato, float randomness, bool fadeOut)
      : TransformTween(t, ch) {
    // A vibrato of 10 over 0.5 s gives 5 shakes, so points_ gets 6 entries, of which 1 to 4 are
    // displaced. Negative input counts as 0.
    const long shakes = std::lround(std::max(0, vibrato) * std::max(0.0f, duration));
    // The lower bound of 2 leaves at least one waypoint between the two zero ends.
    const int n = static_cast<int>(std::clamp(shakes, 2L, kMaxShakes));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    points_.assign(n + 1, glm::vec3(0.0f));
    glm::vec3 dir = RandomUnit();
    for (int i = 1; i < n; ++i) {
      // With n = 5 the waypoints shrink to 0.8, 0.6, 0.4 and 0.2 of strength.
      const float fade = fadeOut ? static_cast<float>(n - i) / n : 1.0f;
      points_[i] = dir * strength * fade;
      dir = NextDirection(dir, randomness);
    }
  }

 protected:
  void Apply(float, float t) override {
    // At t = 1 the index below would be the last waypoint and i + 1 would run past the end.
    // Returning here also restores the start value exactly.
    if (t >= 1.0f) return Write(start_);
    // With 6 waypoints t = 0.5 gives x = 2.5, halfway between waypoints 2 and 3.
    const float x = t * static_cast<float>(points_.size() - 1);
    const auto i = static_cast<size_t>(x);
    Write(start_ + Lerp(points_[i], points_[i + 1], x - static_cast<float>(i)));
  }
  std::vector<glm::vec3> points_;
};

class FloatTween : public Tween {
 public:
  // The getter is called here and not kept. An empty one makes the tween start from 0.
  FloatTween(eng::Object& target, std::function<float()> get, std::function<void(float)> set, float end)
      : target_(&target), set_(std::move(set)), start_(get ? get() : 0.0f), end_(end) {}

 protected:
  bool TargetAlive() const override { return static_cast<bool>(target_); }
  void Apply(float k, float) override {
    // An empty setter lets the tween run its course without writing.
    if (set_) set_(k >= 1.0f ? end_ : start_ + (end_ - start_) * k);
  }
  eng::Ref<eng::Object> target_;
  std::function<void(float)> set_;
  float start_, end_;
};

// The duration has to be in place before Add takes the tween over. A negative one becomes 0.
Handle Start(std::shared_ptr<Tween> t, float duration, const eng::Object* target) {
  t->duration = std::max(0.0f, duration);
  return TweenSystem::Get().Add(std::move(t), target);
}

using Channel = TransformTween::Channel;

}  // namespace

Handle DoMove(eng::Transform& t, glm::vec3 target, float duration, bool snapping) {
  auto tw = std::make_shared<ToTween>(t, Channel::WorldPosition, target);
  tw->snapping = snapping;
  return Start(tw, duration, &t.gameObject());
}

Handle DoLocalMove(eng::Transform& t, glm::vec3 target, float duration, bool snapping) {
  auto tw = std::make_shared<ToTween>(t, Channel::LocalPosition, target);
  tw->snapping = snapping;
  return Start(tw, duration, &t.gameObject());
}

Handle DoScale(eng::Transform& t, float target, float duration) {
  return Start(std::make_shared<ToTween>(t, Channel::LocalScale, glm::vec3(target)), duration, &t.gameObject());
}

Handle DoJump(eng::Transform& t, glm::vec3 target, float jumpPower, int numJumps, float duration, bool snapping) {
  auto tw = std::make_shared<JumpTween>(t, target, jumpPower, numJumps);
  tw->snapping = snapping;
  // Keeps the speed along the line constant. The arc follows t and does not depend on this.
  tw->ease = Ease::Linear;
  return Start(tw, duration, &t.gameObject());
}

Handle DoShakePosition(eng::Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
  // The duration is needed twice: here to count the shakes, and in Start to time them.
  auto tw = std::make_shared<ShakeTween>(t, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
  tw->snapping = snapping;
  return Start(tw, duration, &t.gameObject());
}

Handle DoShakeScale(eng::Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Start(std::make_shared<ShakeTween>(t, Channel::LocalScale, duration, strength, vibrato, randomness, fadeOut),
               duration, &t.gameObject());
}

Handle DoFloat(eng::Object& target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
               float duration) {
  return Start(std::make_shared<FloatTween>(target, std::move(getter), std::move(setter), endValue), duration, &target);
}

// Transform tweens are registered under their game object, so this reaches moves, scales, jumps
// and shakes alike.
int Kill(eng::GameObject& obj, bool complete) { return TweenSystem::Get().Kill(&obj, complete); }

// Matches the very object given to DoFloat. A float tween on a component is registered under that
// component, not under its game object.
int Kill(eng::Object& target, bool complete) { return TweenSystem::Get().Kill(&target, complete); }

}  // namespace tween
