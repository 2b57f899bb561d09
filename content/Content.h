// Everything the scenes are built from, loaded and checked once at start-up.
#pragma once

#include <string>
#include <vector>

#include "content/GameSettings.h"
#include "platform/engine/Engine.h"

namespace content {

struct Content {
  std::string dir;
  GameSettings game;
};

/// Loads and validates every data file below `dir`; throws DataError on the first fault.
Content LoadContent(const std::string& dir);

/// The scenes by build index: splash 0, start 1, "MainMenu" 2, "GamePlay" 3.
std::vector<eng::SceneEntry> BuildList(const Content& content);

}  // namespace content
