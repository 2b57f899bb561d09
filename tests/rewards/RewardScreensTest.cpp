// The offers' screens drawn headless through the real renderer, written as PNGs next to the
// test program (or into $LE_SHOTS) for a person to look at and held to their pictures in
// reference/ (tests/support/LookReference.h): the multiplier offer on the complete panel,
// the wait for a video and the ad break.

#include "content/RewardPanels.h"
#include "content/Theme.h"
#include "gameplay/GamePlayManager.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/LookReference.h"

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
  void Look(const std::string& name) {
    test::ExpectLooksLike(LE_REFERENCE_DIR, "rewards_" + name, [&] { driver.Frame(); });
  }
  content::Modal complete;
  content::MultiplierOffer offer;
  content::AdBreak adBreak;
};

TEST_F(RewardScreens, TheAdBreak) {
  adBreak.root.Active(true);
  Wait(1.0);
  Look("ad_break");
}

TEST_F(RewardScreens, TheMultiplierOfferAndTheWaitForAVideo) {
  complete.root.Active(true);
  Wait(1.6);
  Look("multiplier_offer");
  offer.claim.button()->Click();
  Wait(0.3);
  Look("video_wait");
}

}  // namespace
}  // namespace rewards_test
