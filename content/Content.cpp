#include "content/Content.h"

#include "content/Scenes.h"

namespace content {

Content LoadContent(const std::string& dir) {
  Content c;
  c.dir = dir;
  c.game = LoadGameSettings(DataReader::ParseFile(dir, "game.json"), "game.json");
  c.levels = LoadLevels(dir);
  c.store = LoadStoreCatalogue(dir);
  return c;
}

std::vector<eng::SceneEntry> BuildList(const Content& c) {
  return {
      {"Splash", [&c] { BuildSplashScene(c); }},
      {"Start", [&c] { BuildStartScene(c); }},
      {"MainMenu", [&c] { BuildMainMenuScene(c); }},
      {"GamePlay", [&c] { BuildGamePlayScene(c); }},
  };
}

}  // namespace content
