// --dump-scene: what a person sees, as data, for tests that drive the real window. Every
// few frames the file is replaced (write and rename) with the active scene, each active
// button (object name, label, centre in window pixels from the top left) and each enabled
// collider's centre on screen (sockets are triggers, heads solid).
#pragma once

#include <string>

namespace eng {
class Engine;
}

namespace app {

class SceneDump {
 public:
  explicit SceneDump(std::string path) : path_(std::move(path)) {}
  void AfterFrame(eng::Engine& engine, long frame);

 private:
  std::string path_;
};

}  // namespace app
