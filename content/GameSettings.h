// Settings of the whole game from data/game.json.
#pragma once

#include <string>

#include "content/DataReader.h"

namespace content {

struct GameSettings {
  int InitialCoins = 100;
  int InitialDiamonds = 5;
  std::string privacyUrl;         ///< privacy-policy page (consent panel, menu, settings)
  std::string packageIdentifier;  ///< the app's package identifier
  std::string storePageUrl;       ///< app-details page; "?id=<package identifier>" is added
};

GameSettings LoadGameSettings(const nlohmann::json& doc, const std::string& file);

}  // namespace content
