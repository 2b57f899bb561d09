// The offers' screens drawn headless through the real renderer and written as PNGs next to
// the test program (or into $LE_SHOTS) for a person to look at: the multiplier offer on
// the complete panel, the wait for a video, the ad break and the no-ad panel.

#include "content/RewardPanels.h"
#include "content/Theme.h"
#include "gameplay/GamePlayManager.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

class RewardScreens : public RewardsTest {
 protected:
  void SetUp() override {
    if (!rtest::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    eng::Screen::SetSize(540, 960);
    RecordingAds* ads = MakeRecorder();
    ads->ready = false;
    content::Building build;
    ui::Node screen = content::MakeScreenCanvas("LevelModals", 10);
    eng::GameObject* level = eng::GameObject::Create("GamePlayManager");
    level->SetActive(false);
    GamePlayManager::instance = level->AddComponent<GamePlayManager>();
    GamePlayManager::instance->LevelRewardInt = 18;
    complete = content::AddModal(screen, "CompletePanel", "Untangled!", {900.0f, 1400.0f});
    offer = content::AddMultiplierOffer(complete.body, screen);
    complete.root.Active(false);
    adBreak = content::AddAdBreak(screen, complete.root.object());
  }
  ~RewardScreens() override { GamePlayManager::instance = nullptr; }
  size_t Shoot(const std::string& name) {
    return test::Shoot("rewards_" + name, [&] { driver.Frame(); });
  }
  content::Modal complete;
  content::MultiplierOffer offer;
  content::AdBreak adBreak;
};

TEST_F(RewardScreens, TheAdBreak) {
  adBreak.root.Active(true);
  Wait(1.0);
  EXPECT_GT(Shoot("ad_break"), 30u);
}

TEST_F(RewardScreens, TheMultiplierOfferAndTheWaitForAVideo) {
  complete.root.Active(true);
  Wait(1.6);
  EXPECT_GT(Shoot("multiplier_offer"), 30u);
  offer.claim.button()->Click();
  Wait(0.3);
  EXPECT_GT(Shoot("video_wait"), 30u);
}

}  // namespace
}  // namespace rewards_test
