// Placing the ads manager: one object, made once; broken identifier records leave the game
// running without ads; the test-network file.
#include <fstream>

#include "ads/AdsManagerObject.h"
#include "ads/FirebaseHandler.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Placement = AdsTest;

TEST_F(Placement, OnlyTheFirstCallMakesTheObjectAndLaterOnesReadNothing) {
  const std::string content = std::getenv("LE_CONTENT");
  eng::GameObject* first = ads::PlaceAdsManager(content);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetComponent<FirebaseHandler>(), nullptr);
  EXPECT_EQ(ads::PlaceAdsManager("/nonexistent"), first) << "a live manager is kept, nothing is read";
  EXPECT_EQ(ManagerObjects(), 1);
}

TEST_F(Placement, BrokenRecordsLeaveTheGameWithoutAdsAndSayWhy) {
  test::TempDir dir;
  std::ofstream(dir.path() + "/game.json") << R"({"ads": {"enableTestAds": "yes"}})";
  eng::Debug::ClearCaptured();
  EXPECT_EQ(ads::PlaceAdsManager(dir.path()), nullptr);
  EXPECT_EQ(ManagerObjects(), 0);
  const auto lines = eng::Debug::CapturedTexts();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Ads are off for this run: game.json: ads.enableTestAds: expected true or false, got \"yes\"");
}

TEST_F(Placement, TestNetworkFileConfiguresTheSdkOrIsRefusedWithItsFault) {
  const std::string shipped = std::string(std::getenv("LE_CONTENT")) + "/ads.json";
  EXPECT_EQ(ads::UseTestNetwork(shipped), "");
  EXPECT_EQ(sdk().config().units.size(), 2u);
  EXPECT_EQ(sdk().config().adapters.size(), 2u);
  test::TempDir dir;
  const std::string broken = dir.path() + "/ads.json";
  std::ofstream(broken) << R"({"default": {"fill": 2}})";
  const std::string error = ads::UseTestNetwork(broken);
  EXPECT_NE(error.find(broken + ": default.fill: expected a number from 0 to 1"), std::string::npos) << error;
  EXPECT_EQ(sdk().config().units.size(), 2u) << "a refused file changes nothing";
  EXPECT_NE(ads::UseTestNetwork(dir.path() + "/missing.json").find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace adstest
