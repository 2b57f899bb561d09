// Tween progress and the handle's controls.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace tween {

namespace {
// Advance turns elapsed time into eased progress for Apply, passing through delay, motion and end.
// Whether reached in time or forced, the end runs through Kill, whose finished_ check lets the end
// value and onComplete come at most once. Handle's setters write straight into the tween's fields.
constexpr double kEpsilon = 1e-6;  // s; absorbs float durations and summed frame times
}  // namespace

bool Tween::Advance(double dt) {
  if (finished_) return false;
  if (!TargetAlive()) {
    finished_ = true;
    return false;
  }
  elapsed_ += std::max(0.0, dt);
  const double active = elapsed_ - delay;
  if (active <= kEpsilon) {
    AskForStep(-active);  // a resting loop starts it on time
    return true;
  }
  if (active + kEpsilon < duration) {
    double at = active;
    if (rate <= 0.0f && eng::Engine::HasCurrent()) eng::Engine::Current().MovesOn();
    if (rate > 0.0f) {
      const double tick = 1.0 / rate;
      // Rounds down to the last tick: at rate 10 and 0.37 s active, `at` is 0.3 and the next step
      // is wanted within 0.03 s.
      at = std::floor((active + kEpsilon) / tick) * tick;
      AskForStep(at + tick - active);
      if (at == posed_) return true;
      posed_ = at;
    }
    const auto t = static_cast<float>(at / duration);
    Apply(Evaluate(ease, t), t);
    return true;
  }
  Kill(true);
  return false;
}

void Tween::AskForStep(double seconds) const {
  if (!eng::Engine::HasCurrent()) return;
  eng::Engine& e = eng::Engine::Current();
  // Tween seconds become real ones: at time scale 0.5, 0.2 s takes 0.4 s. At scale 0 waiting
  // brings nothing nearer, so no step is asked for.
  const double scale = unscaledTime ? 1.0 : e.timeScale();
  if (scale > 0.0) e.StepWithin(seconds / scale);
}

void Tween::Kill(bool complete) {
  if (finished_) return;
  // Set before Apply and onComplete run, so a Kill from inside either returns at once.
  finished_ = true;
  if (!complete || !TargetAlive()) return;
  Apply(1.0f, 1.0f);
  completed_ = true;
  if (onComplete) onComplete();
}

Handle& Handle::SetEase(Ease ease) {
  if (auto t = tween_.lock()) t->ease = ease;
  return *this;
}

Handle& Handle::SetDelay(float seconds) {
  if (auto t = tween_.lock()) t->delay = std::max(0.0f, seconds);
  return *this;
}

Handle& Handle::SetUpdate(bool unscaledTime) {
  if (auto t = tween_.lock()) t->unscaledTime = unscaledTime;
  return *this;
}

Handle& Handle::SetRate(float posesPerSecond) {
  if (auto t = tween_.lock()) t->rate = std::max(0.0f, posesPerSecond);
  return *this;
}

Handle& Handle::OnComplete(std::function<void()> fn) {
  if (auto t = tween_.lock()) t->onComplete = std::move(fn);
  return *this;
}

void Handle::Kill(bool complete) {
  if (auto t = tween_.lock()) t->Kill(complete);
}

bool Handle::IsActive() const {
  auto t = tween_.lock();
  return t && t->active();
}

}  // namespace tween
