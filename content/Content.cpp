#include "content/Content.h"

namespace content {

Content LoadContent(const std::string& dir) {
  Content c;
  c.dir = dir;
  c.game = LoadGameSettings(DataReader::ParseFile(dir, "game.json"), "game.json");
  return c;
}

std::vector<eng::SceneEntry> BuildList(const Content&) { return {}; }

}  // namespace content
