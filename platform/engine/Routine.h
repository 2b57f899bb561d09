// Step-wise routines: C++20 coroutines started on a component. The first step runs inside
// StartCoroutine; later steps resume on the main thread after Update, when their wait is over.
// A routine stops (its frame is destroyed) when its object becomes inactive or is destroyed.
#pragma once

#include <exception>
#include <utility>
#include "platform/engine/Coroutine.h"

namespace eng {

/// What a suspended routine waits for.
struct WaitCondition {
  enum class Kind { None, Scaled, Realtime, NextFrame };
  Kind kind = Kind::None;
  double seconds = 0.0;
};

class Routine {
 public:
  struct promise_type {
    WaitCondition wait;
    double waitStart = 0.0;  // set by the engine when the routine suspends
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine frame to the engine.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = condition; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits the given seconds of scaled game time (forever while the time scale is 0).
inline detail::WaitAwaiter Wait(double seconds) { return {{WaitCondition::Kind::Scaled, seconds}}; }
/// Waits the given seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(double seconds) { return {{WaitCondition::Kind::Realtime, seconds}}; }
/// Resumes in the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() { return {{WaitCondition::Kind::NextFrame, 0.0}}; }

}  // namespace eng
