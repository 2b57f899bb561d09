// Shared ground for the menu tests: the game's content, launches of the whole game on one
// save folder (so a second launch sees the first one's save), loopback audio, and input
// helpers that press UI elements where they are drawn.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "tests/support/TestDriver.h"

namespace menus_test {

/// The game's data files, loaded once.
const content::Content& GameContent();
/// The game's content with exactly `layouts` layouts: the shipped ones in order, repeated
/// (or cut short) to that many, each keeping its par. Made once per count.
const content::Content& ContentWithLayouts(int layouts);

/// One run of the game on `dataDir`: fresh statics, the save opened there, the build list,
/// loopback audio. Ending the launch closes the save, as quitting the app does.
class Launch {
 public:
  explicit Launch(const std::string& dataDir, double frameTime = 1.0 / 60.0,
                  const content::Content& content = GameContent());
  ~Launch();
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  eng::Engine& engine() { return *engine_; }
  audio::AudioSystem& audio() { return engine_->Service<audio::AudioSystem>(); }
  std::string scene() const { return engine_->activeScene().name; }

  void Frame() { engine_->Step(frameTime_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s);
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  /// Runs until the active scene is `name` (at most `maxSeconds`).
  bool ReachScene(const std::string& name, double maxSeconds = 10.0);

  /// The first live object named `name`, active or not, or null.
  eng::GameObject* Find(const std::string& name) const;
  /// Active in the hierarchy (false for a missing object).
  bool Visible(const std::string& name) const;
  /// Presses and releases the pointer at the centre of the named object's rect on screen,
  /// one frame each, as a finger would. Fails the test if the object is not there.
  void Tap(const std::string& name);

  /// Play calls heard on the source object `object` since the last ClearPlayed.
  std::vector<std::string> ClipsPlayedOn(const std::string& object) const;
  /// RMS of the loopback mix over the next `seconds`.
  float HeardRms(double seconds);

 private:
  double frameTime_;
  std::unique_ptr<eng::Engine> engine_;
};

/// A test with its own save folder; `launch` is the game started on it.
class GameTest : public ::testing::Test {
 protected:
  void StartGame(const content::Content& content = GameContent()) {
    launch = std::make_unique<Launch>(data.path(), 1.0 / 60.0, content);
  }
  void Relaunch() {
    launch.reset();
    StartGame();
  }
  test::TempDir data;
  std::unique_ptr<Launch> launch;
};

}  // namespace menus_test
