// The test-network file the stand-in SDK answers from. (Placing the ads manager is content's,
// tested in MenuPlacementTest.cpp.)
#include <fstream>

#include "ads/TestNetwork.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using TestNetwork = AdsTest;

TEST_F(TestNetwork, TestNetworkFileConfiguresTheSdkOrIsRefusedWithItsFault) {
  const std::string shipped = test::ContentDir() + "/ads.json";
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
