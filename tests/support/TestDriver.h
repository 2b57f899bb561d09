// Headless test driver: a fresh engine, a fresh save folder, and frame-by-frame stepping
// with a fixed frame time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace test {

/// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// What every launch in a test starts from: no kept log lines, the random source at `seed`,
/// no quit asked, links opened nowhere and the network reachable.
void StartApplication(uint64_t seed);

class TestDriver {
 public:
  explicit TestDriver(double frameTime = 1.0 / 60.0);
  ~TestDriver();

  eng::Engine& engine() { return *engine_; }
  const std::string& dataDir() const { return data_.path(); }

  void Frame() { engine_->Step(frameTime_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Steps whole frames until at least `seconds` of real (unscaled) time have passed.
  void Seconds(double seconds);
  /// Steps until `done` holds or `maxSeconds` pass; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  double frameTime() const { return frameTime_; }

 private:
  TempDir data_;
  double frameTime_;
  std::unique_ptr<eng::Engine> engine_;
};

/// Steps `engine` by frames of `frameTime` until at least `seconds` of real (unscaled) time
/// have passed.
void StepSeconds(eng::Engine& engine, double frameTime, double seconds);
/// Steps `engine` until `done` holds or `maxSeconds` pass; returns whether it held.
bool StepUntil(eng::Engine& engine, double frameTime, const std::function<bool()>& done, double maxSeconds);

/// A new object `name` in the open scene holding a new T, which is awake when this returns.
template <class T>
T* BuildObjectWith(const std::string& name) {
  eng::Engine& e = eng::Engine::Current();
  e.BeginBuild();
  T* t = e.CreateObject(name)->template AddComponent<T>();
  e.EndBuild();
  return t;
}

}  // namespace test
