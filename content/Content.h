// Everything the scenes are built from, loaded and checked once at start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/AdsData.h"
#include "content/GameSettings.h"
#include "content/LevelData.h"
#include "content/StoreData.h"
#include "platform/engine/Engine.h"

namespace content {

struct Content {
  std::string dir;
  GameSettings game;
  /// Broken records do not stop the game: it runs without ads, and adsError says why.
  std::optional<AdsRecords> ads;
  std::string adsError;
  std::vector<LevelData> levels;
  StoreCatalogue store;
};

/// Loads and validates every data file below `dir`; throws DataError on the first fault,
/// except in the ad records (see Content::ads).
Content LoadContent(const std::string& dir);
/// LoadContent without the levels, which LoadLevel reads a file at a time.
Content LoadContentBesidesLevels(const std::string& dir);

/// The scenes by build index: splash 0, start 1, "MainMenu" 2, "GamePlay" 3. The content
/// must outlive the engine's use of the list.
std::vector<eng::SceneEntry> BuildList(const Content& content);

}  // namespace content
