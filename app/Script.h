// Scripted input: lines "<seconds> press|move|release <x> <y>" (window pixels, top-left
// origin) and "<seconds> key <name>", replayed at those moments of real time.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace app {

struct ScriptEvent {
  double at = 0.0;
  eng::InputEvent event;
};

struct ScriptParse {
  std::vector<ScriptEvent> events;
  std::string error;  ///< "FILE:LINE: what is wrong"; empty on success
};

/// Lines starting with # and blank lines are skipped. Events must be in time order.
ScriptParse ParseScript(const std::string& text, const std::string& fileName, int windowHeight);
ScriptParse LoadScript(const std::string& path, int windowHeight);

/// Queues the events due by `now` into eng::Input, advancing `next`.
void FeedScript(const std::vector<ScriptEvent>& events, size_t& next, double now);

}  // namespace app
