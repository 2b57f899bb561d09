// The identifier records in game.json, read by content/: the shipped file reads; broken ones
// are refused with the field and the form expected.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "content/AdsData.h"
#include "platform/adsdk/Types.h"
#include "tests/support/Env.h"

namespace {

// Parses the shipped file anew on each call, so a test may break its copy without changing what
// the next case reads. An absent or malformed file makes the parse throw, and the calling test
// fails there.
nlohmann::json ShippedGameJson() {
  std::ifstream in(test::ContentDir() + "/game.json");
  return nlohmann::json::parse(in);
}

// One attempt at reading: on success setup is filled and error is empty, on refusal setup is empty
// and error holds the message.
struct Read {
  std::optional<content::AdsRecords> setup;
  std::string error;
};

// Turns only DataError into a result. Another exception, such as one from the JSON library,
// escapes and fails the test, so a refusal has to be the reader's own.
Read ReadAdsSetup(const nlohmann::json& j) {
  try {
    return {content::LoadAdsRecords(j, "game.json"), ""};
  } catch (const content::DataError& e) {
    return {std::nullopt, e.what()};
  }
}

TEST(AdsSetupData, ShippedRecordsReadAndDiffer) {
  const auto r = ReadAdsSetup(ShippedGameJson());
  ASSERT_TRUE(r.setup) << r.error;
  EXPECT_TRUE(r.setup->enableTestAds);
  // Each entry pairs a name with a member pointer, so one loop compares the same field in both
  // records.
  for (const auto& f : AdmobId::Fields()) {
    const std::string& test = r.setup->TestAdmob_ID.*f.member;
    const std::string& prod = r.setup->AndroidAdmob_ID.*f.member;
    EXPECT_NE(test, prod) << f.name;
    EXPECT_TRUE(adsdk::IsAdUnitId(test) || adsdk::IsAppId(test)) << f.name;
  }
}

TEST(AdsSetupData, BrokenRecordsAreRefusedWithFieldAndExpectation) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* message;
  };
  // Each message is searched for as a part of the error, so it may stop early, as the app id's
  // does. The misspelt case adds a key beside the correct ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, so
  // the extra key alone causes the refusal.
  const Case cases[] = {
      {"no ads part", [](nlohmann::json& j) { j.erase("ads"); }, "game.json: ads: missing"},
      {"switch not a boolean", [](nlohmann::json& j) { j["ads"]["enableTestAds"] = "yes"; },
       "game.json: ads.enableTestAds: expected true or false, got \"yes\""},
      {"record missing", [](nlohmann::json& j) { j["ads"].erase("production"); }, "game.json: ads.production: missing"},
      {"field missing", [](nlohmann::json& j) { j["ads"]["test"].erase("ADMOB_REWARDED_AD_ID_Low_ECPM"); },
       "game.json: ads.test.ADMOB_REWARDED_AD_ID_Low_ECPM: missing (expected ca-app-pub-<16 digits>/<10 digits>)"},
      {"unit malformed", [](nlohmann::json& j) { j["ads"]["test"]["ADMOB_BANNER_AD_ID_LOW__ECPM"] = "banner-3"; },
       "game.json: ads.test.ADMOB_BANNER_AD_ID_LOW__ECPM: expected ca-app-pub-<16 digits>/<10 digits>, got "
       "\"banner-3\""},
      {"app id in unit form",
       [](nlohmann::json& j) { j["ads"]["production"]["ADMOB_APP_ID"] = "ca-app-pub-0000000000000000/1000000000"; },
       "game.json: ads.production.ADMOB_APP_ID: expected ca-app-pub-<16 digits>~<10 digits>"},
      {"misspelt field", [](nlohmann::json& j) { j["ads"]["test"]["ADMOB_INTERSTITIAL_AD_ID_HIGH_ECPM"] = ""; },
       "game.json: ads.test.ADMOB_INTERSTITIAL_AD_ID_HIGH_ECPM: unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto j = ShippedGameJson();
    c.change(j);
    const auto r = ReadAdsSetup(j);
    EXPECT_FALSE(r.setup);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

}  // namespace
