// The ads part of data/game.json: the production and test identifier records and the
// switch between them.
//   "ads": {"enableTestAds": true, "production": {<22 fields>}, "test": {<22 fields>}}
#pragma once

#include <string>

#include "ads/AdmobId.h"
#include "content/DataReader.h"

namespace content {

struct AdsRecords {
  AdmobId AndroidAdmob_ID;  ///< "production"
  AdmobId TestAdmob_ID;     ///< "test"
  bool enableTestAds = true;
};

/// Reads the "ads" object of a parsed game.json; throws DataError naming the field and the
/// form expected ("game.json: ads.test.ADMOB_…: expected …, got …").
AdsRecords LoadAdsRecords(const nlohmann::json& doc, const std::string& file);

}  // namespace content
