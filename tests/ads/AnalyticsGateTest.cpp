// The analytics check at start and the gate in front of the game's own events.
#include <gtest/gtest.h>

#include "ads/AdmobAdsManagerStatics.h"
#include "ads/FirebaseHandler.h"
#include "ads/GameAnalytics.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/TestDriver.h"

namespace {

// Starts the analytics service with a chosen status and delay, adds a FirebaseHandler, and checks
// the handler's fields, the static Check_Firebase flag and the captured log once the check has
// answered. The last test sends game events through that gate and reads back the ones that reached
// the driver's data directory. The flag is static and would carry over from one test to the next,
// so the fixture clears it on both sides of each test.
class AnalyticsGate : public ::testing::Test {
 protected:
  AnalyticsGate() { AdmobAdsManagerStatics::Check_Firebase = false; }
  ~AnalyticsGate() override { AdmobAdsManagerStatics::Check_Firebase = false; }
  FirebaseHandler* StartHandler(int32_t status) {
    // The check answers `status` after 0.05 s, so the 0.2 s run below ends with the handler's
    // fields settled.
    analytics::Analytics::Get().Start(driver.dataDir(), {status, 0.05});
    auto* h = eng::GameObject::Create("firebase")->AddComponent<FirebaseHandler>();
    driver.Seconds(0.2);
    return h;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (auto& e : analytics::Analytics::ReadEvents(driver.dataDir())) out.push_back(e.name);
    return out;
  }
  test::TestDriver driver;
};

TEST_F(AnalyticsGate, AvailableServiceEnablesCollectionAndOpensTheGate) {
  auto* h = StartHandler(0);
  EXPECT_EQ(h->dependencyStatus, 0);
  EXPECT_TRUE(h->firebaseInitialized);
  EXPECT_TRUE(AdmobAdsManagerStatics::Check_Firebase);
  EXPECT_TRUE(analytics::Analytics::Get().collecting());
  EXPECT_EQ(eng::Debug::CapturedTexts(), std::vector<std::string>{"Enabling data collection."});
}

TEST_F(AnalyticsGate, UnavailableServiceKeepsTheGateShutAndSaysWhy) {
  auto* h = StartHandler(3);
  EXPECT_EQ(h->dependencyStatus, 3);
  EXPECT_FALSE(h->firebaseInitialized);
  EXPECT_FALSE(AdmobAdsManagerStatics::Check_Firebase);
  EXPECT_EQ(eng::Debug::CapturedTexts(),
            std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableMissing"});
}

TEST_F(AnalyticsGate, BeforeTheCheckAnswersTheStatusReadsUnavailable) {
  analytics::Analytics::Get().Start(driver.dataDir(), {0, 1.0});
  auto* h = eng::GameObject::Create("firebase")->AddComponent<FirebaseHandler>();
  driver.Frames(3);
  // Three frames end long before the 1.0 s answer, so 7 is what the field holds until then, not
  // the 0 given to Start.
  EXPECT_EQ(h->dependencyStatus, 7);
  EXPECT_FALSE(AdmobAdsManagerStatics::Check_Firebase);
}

// Events raised before the gate opens, or without a network, are dropped, never queued.
TEST_F(AnalyticsGate, GameEventsPassOnlyWithTheGateOpenAndANetwork) {
  analytics::Analytics::Get().Start(driver.dataDir(), {0, 0.05});
  EXPECT_FALSE(ads::SendGameEvent(ads::LevelCompletedEvent(4)));  // before the check
  eng::GameObject::Create("firebase")->AddComponent<FirebaseHandler>();
  driver.Seconds(0.2);
  EXPECT_TRUE(ads::SendGameEvent(ads::LevelStartedEvent(5)));
  for (auto r : {eng::NetworkReachability::ReachableViaCarrierDataNetwork, eng::NetworkReachability::NotReachable}) {
    eng::Application::SetInternetReachability(r);
    ads::SendGameEvent(ads::kMainMenuOpenEvent);
  }
  // Carrier data counts as a network, so the first round of the loop delivers MM_open. The
  // unreachable round adds nothing, and the level 4 event refused before the check does not turn
  // up later.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Level_5_Started", "MM_open"}));
}

}  // namespace
