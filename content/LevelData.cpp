#include "content/LevelData.h"

namespace content {

std::vector<LevelData> LoadLevels(const std::string&) { return {}; }

}  // namespace content
