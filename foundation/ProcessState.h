// A fresh launch inside a running process, for the tests, tools and benchmarks that start
// the game more than once. Each block of process-wide statics registers itself beside its
// fields, so the start values written there are the only ones:
//
//   static inline bool DraggingRope = false;
//   static inline const process::StartValues kStartValues{DraggingRope};
//
// That object copies the fields' values while the program starts, before main() and before
// anything can change them, and ResetProcessState() puts them back. Every file that can
// touch a static includes its header, so each layer a program holds takes part: an ads test
// resets the ads layer and foundation, the level checker every layer, and no layer needs to
// know the ones above it. Instance references are left out: they empty themselves when their
// objects go (eng::Ref never dangles).
#pragma once

#include <functional>
#include <tuple>

/// Every registered static back at the value it held when the program started.
void ResetProcessState();

namespace process {

/// Runs `reset` in every later ResetProcessState(); for statics that are not plain values.
class OnReset {
 public:
  explicit OnReset(std::function<void()> reset);
};

/// The start values of some statics, copied when this object is made (declared after the
/// statics themselves, so they are initialised first) and restored by ResetProcessState().
template <class... T>
class StartValues {
 public:
  explicit StartValues(T&... statics)
      : statics_(&statics...), start_(statics...), registration_([this] { Restore(); }) {}
  StartValues(const StartValues&) = delete;
  StartValues& operator=(const StartValues&) = delete;

  void Restore() const {
    std::apply([this](T*... now) { std::apply([&](const T&... start) { ((*now = start), ...); }, start_); },
               statics_);
  }

 private:
  std::tuple<T*...> statics_;
  std::tuple<T...> start_;
  OnReset registration_;
};

}  // namespace process
