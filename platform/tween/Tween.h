// One running tween and the handle game code keeps to it. Tweens advance in the engine's
// Tween phase (after LateUpdate) in the order they were started, so when two tweens drive
// the same property the later-started one writes last each frame.
//
// Timing: a tween started during frame F first advances in frame F+1, by that frame's
// scaled delta time (or unscaled with SetUpdate(true)), so a tween of d seconds ends in the
// same frame as a delayed call of d seconds started with it. At its end it writes the end
// value exactly. It is killed, without completing, once its target is destroyed.
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace tween {

class Tween {
 public:
  virtual ~Tween() = default;

  float duration = 0.0f;  ///< s
  float delay = 0.0f;     ///< s before it starts moving
  Ease ease = Ease::OutQuad;
  bool unscaledTime = false;
  /// Values written a second (0: every frame): decoration that needs few poses writes only
  /// on ticks of its own time, so the frames between draw nothing. The end comes on time.
  float rate = 0.0f;
  std::function<void()> onComplete;

  /// Advances by `dt` seconds; false once finished or killed (then it is dropped).
  bool Advance(double dt);
  void Kill(bool complete);
  bool active() const { return !finished_; }
  bool complete() const { return completed_; }
  double elapsed() const { return elapsed_; }
  long startFrame = 0;  ///< frame it was started in; it first advances in the next

 protected:
  /// The target still exists.
  virtual bool TargetAlive() const = 0;
  /// Writes the value at eased progress `k` (exactly 1 at the end); `t` is the raw progress.
  virtual void Apply(float k, float t) = 0;
  /// Asks a resting frame loop for a step within `seconds` of tween time.
  void AskForStep(double seconds) const;

 private:
  double elapsed_ = 0.0;  // s since it first advanced, delay included
  double posed_ = -1.0;   // s of active time the last value was written for (with a rate)
  bool finished_ = false;
  bool completed_ = false;
};

/// A weak handle: every call is a no-op once the tween has finished or was killed.
class Handle {
 public:
  Handle() = default;
  explicit Handle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}

  Handle& SetEase(Ease ease);
  Handle& SetDelay(float seconds);
  /// true: runs in real time, through a time scale of 0.
  Handle& SetUpdate(bool unscaledTime);
  /// Writes `posesPerSecond` values a second instead of one a frame (see Tween::rate).
  Handle& SetRate(float posesPerSecond);
  Handle& OnComplete(std::function<void()> fn);
  /// Stops it where it is; with `complete` it first jumps to the end and calls OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace tween
