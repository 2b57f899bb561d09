// Level layouts from data/levels/levelNN.json.
#pragma once

#include <string>
#include <vector>

#include "content/DataReader.h"

namespace content {

struct LevelData {
  std::string file;
};

/// Loads data/levels/level01.json ... level10.json (at least ten layouts).
std::vector<LevelData> LoadLevels(const std::string& dir);

}  // namespace content
