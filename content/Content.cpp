/*
 * Reads game.json once and uses that one document for both the settings and the ad records, then
 * adds the store catalogue and, for a full load, the levels.
 */
#include "content/Content.h"

#include "content/Scenes.h"

namespace content {

namespace {

void ReadAds(Content& c, const nlohmann::json& game) {
  try {
    c.ads = LoadAdsRecords(game, "game.json");
  } catch (const DataError& e) {
    c.adsError = e.what();
  }
}

}  // namespace

Content LoadContentBesidesLevels(const std::string& dir) {
  Content c;
  c.dir = dir;
  // Parsed outside ReadAds's try block, so malformed JSON still ends the load; only a DataError
  // from the ad records is turned into text.
  const nlohmann::json game = DataReader::ParseFile(dir, "game.json");
  c.game = LoadGameSettings(game, "game.json");
  ReadAds(c, game);
  c.store = LoadStoreCatalogue(dir);
  return c;
}

Content LoadContent(const std::string& dir) {
  Content c = LoadContentBesidesLevels(dir);
  c.levels = LoadLevels(dir);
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
