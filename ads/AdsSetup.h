// The ads part of content/data/game.json: the production and test identifier records and
// the switch between them.
//   "ads": {"enableTestAds": true, "production": {<22 fields>}, "test": {<22 fields>}}
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdmobId.h"

namespace ads {

struct AdsSetup {
  AdmobId AndroidAdmob_ID;  ///< "production"
  AdmobId TestAdmob_ID;     ///< "test"
  bool enableTestAds = true;
};

struct AdsSetupResult {
  std::optional<AdsSetup> setup;
  std::string error;  ///< "game.json: ads.test.ADMOB_…: expected …, got …"
};

/// Reads the "ads" object of a parsed game.json; `file` names it in messages.
AdsSetupResult ReadAdsSetup(const nlohmann::json& root, const std::string& file);
/// Reads `contentDir`/game.json.
AdsSetupResult LoadAdsSetup(const std::string& contentDir);

}  // namespace ads
