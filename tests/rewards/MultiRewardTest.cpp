// The level-complete multiplier offer: what a claim pays (factor × amount, once per claim,
// again on the paid amount), how long the overlay waits with and without an ad ready, and
// that closing the ad early pays nothing and leaves the needle stopped.
#include <climits>

#include "gameplay/GamePlayManager.h"
#include "menus/MultiRewardSc.h"
#include "menus/SetRewardValue.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Sounds.h"
#include "platform/ui/Text.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

// The offer as the complete panel holds it, without the drawing: the panel with the offer,
// its overlay, labels, coin icon and the needle with its sweep and tick.
struct Offer {
  // Offer only points at these objects, which the engine creates. It has no destructor, so they
  // stay when an Offer goes out of scope.
  eng::GameObject* panel = nullptr;
  MultiRewardSc* offer = nullptr;
  SetRewardValue* needle = nullptr;
  eng::GameObject* overlay = nullptr;
  eng::GameObject* icon = nullptr;
  ui::Text* cash = nullptr;
  ui::Text* button = nullptr;
  ui::Text* hint = nullptr;
  anim::Animator* sweep = nullptr;

  // Wires everything while the panel is inactive and leaves the opening to Open, so a test can
  // observe the offer from its start. It also sets GamePlayManager::instance, which the
  // MultiReward fixture clears again.
  explicit Offer(int32_t levelReward) {
    auto& e = eng::Engine::Current();
    e.BeginBuild();
    eng::GameObject* level = e.CreateObject("GamePlayManager");
    level->SetActive(false);  // only its reward is read here
    GamePlayManager::instance = level->AddComponent<GamePlayManager>();
    GamePlayManager::instance->LevelRewardInt = levelReward;

    panel = e.CreateObject("CompletePanel");
    panel->SetActive(false);
    offer = panel->AddComponent<MultiRewardSc>();
    // Captures nothing and reads the reward when called, so the manager must still be in place
    // whenever the offer asks.
    offer->LevelReward = [] { return GamePlayManager::instance->LevelRewardInt; };
    overlay = Child("WaitOverlay");
    overlay->SetActive(false);
    icon = Child("Icon");
    // Starts at 0 so that the growth to full size on opening can be measured.
    icon->transform().SetLocalScale(glm::vec3(0.0f));
    cash = Child("TotalCash")->AddComponent<ui::Text>();
    button = Child("BtnText")->AddComponent<ui::Text>();
    hint = Child("Hint")->AddComponent<ui::Text>();
    eng::GameObject* needleObj = Child("Needle");
    sweep = needleObj->AddComponent<anim::Animator>();
    needle = needleObj->AddComponent<SetRewardValue>();
    // The needle passes its factor to the offer through cashM, and the offer stops and restarts
    // the sweep through NeedleAnim, so both links are needed.
    needle->cashM = offer;
    needle->TimeText = hint;
    needle->sound = needleObj->AddComponent<audio::AudioSource>();
    needle->sound->clip = audio::GetSound(audio::Sound::Tick);
    offer->Icon = icon;
    offer->Reward = overlay;
    offer->totalcash = cash;
    offer->BtnText = button;
    offer->NeedleAnim = sweep;
    e.EndBuild();
  }
  // Parents to panel, so the constructor has to create the panel before its first call here.
  eng::GameObject* Child(const std::string& name) {
    eng::GameObject* o = eng::Engine::Current().CreateObject(name);
    o->transform().SetParent(&panel->transform(), false);
    return o;
  }
  void Open() { panel->SetActive(true); }
};

class MultiReward : public RewardsTest {
 protected:
  // A static pointer outlives the test, so it must not be left on this test's manager.
  ~MultiReward() override { GamePlayManager::instance = nullptr; }
  void Claim(Offer& o) {
    claimedAt = Now();
    o.offer->Get_Coins();
  }
  double claimedAt = 0.0;
};

TEST_F(MultiReward, AReadyAdPaysTheFactorTimesTheRewardOnceThenASecondClaimMultipliesThePaidAmount) {
  BootWithVideo();
  SetCoins(120);  // 100 to start with and the level's 20, already paid by the win
  Offer o(20);
  o.Open();
  EXPECT_EQ(o.cash->text, "20") << "the amount on offer";
  o.needle->SetValue(3);
  EXPECT_EQ(o.button->text, "3X");
  EXPECT_EQ(o.offer->RewardMultiple, 3);

  const int loads = RewardedLoads();
  Claim(o);
  EXPECT_TRUE(o.overlay->activeSelf());
  EXPECT_FALSE(o.sweep->enabled()) << "the needle stops at the claim";
  Until(claimedAt + 0.95);
  EXPECT_TRUE(o.overlay->activeSelf());
  EXPECT_FALSE(AdOnScreen());
  Until(claimedAt + 1.05);
  EXPECT_FALSE(o.overlay->activeSelf()) << "hidden as soon as the ad starts";
  EXPECT_EQ(eng::Prefs::GetInt(Keys::LoadReward, -1), 1);
  EXPECT_EQ(RewardedLoads(), loads) << "an ad was ready: no load request";
  EXPECT_EQ(Coins(), 120) << "nothing before the reward is earned";

  WatchToTheEnd();
  // 20 × 3 = 60 is added to 120. The level's own 20 was already in the balance, so the payment
  // comes on top of it.
  EXPECT_EQ(Coins(), 180);
  EXPECT_EQ(o.offer->CoinValue, 60);
  EXPECT_EQ(o.cash->text, "60") << "the amount paid";
  EXPECT_TRUE(o.sweep->enabled()) << "the needle sweeps again";
  EXPECT_FALSE(o.offer->GiveReward);
  // GiveReward went back to false with the payment, so this notice finds no open claim.
  AdmobAdsManager::NotifyReward();  // a stray second reward for the same claim
  EXPECT_EQ(Coins(), 180) << "one claim pays once";

  Wait(0.5);  // the closed ad's replacement loads
  // The factor is still 3 but the base is now the 60 just paid: 60 × 3 = 180, and 180 + 180 = 360.
  Claim(o);
  WatchToTheEnd();
  EXPECT_EQ(o.offer->CoinValue, 180) << "the second claim multiplies the amount paid";
  EXPECT_EQ(Coins(), 360);
  EXPECT_EQ(o.cash->text, "180");
}

TEST_F(MultiReward, NoAdReadyWaitsSevenSecondsWithOneLoadRequestAndPaysNothing) {
  RewardedNeverFills();
  BootWithVideo();
  SetCoins(100);
  Offer o(15);
  o.Open();
  o.needle->SetValue(5);
  const int loads = RewardedLoads();
  Claim(o);
  Until(claimedAt + 0.95);
  EXPECT_EQ(RewardedLoads(), loads);
  Until(claimedAt + 1.1);
  EXPECT_GT(RewardedLoads(), loads) << "a load request at 1 s";
  // The fallback of -1 tells a key never written from a stored 0. The claim with an ad ready
  // stores 1 here.
  EXPECT_EQ(eng::Prefs::GetInt(Keys::LoadReward, -1), 0);
  EXPECT_TRUE(o.overlay->activeSelf());
  Until(claimedAt + 6.95);
  EXPECT_TRUE(o.overlay->activeSelf()) << "still waiting for the second ask";
  Until(claimedAt + 7.05);
  EXPECT_FALSE(o.overlay->activeSelf()) << "given up after 7 s";
  Wait(2.0);
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(o.sweep->enabled()) << "the needle stays where it stopped";
  // Giving up does not close the claim; the flag is cleared by a payment, and none came.
  EXPECT_TRUE(o.offer->GiveReward);
}

TEST_F(MultiReward, AnAdThatLoadsInTheMeantimeIsShownAtTheSecondAsk) {
  // Every load of the high unit waits 3 s for its answer, so the start-up one is still
  // out at the claim and fills before the second ask.
  config.units[ids().ADMOB_REWARDED_AD_ID_High_ECPM].latencyMs = 3000;
  // The latency has to be configured before the boot, which sends the first load.
  Boot();
  SetCoins(100);
  Offer o(10);
  o.Open();
  o.needle->SetValue(2);
  Claim(o);
  Until(claimedAt + 1.1);
  EXPECT_FALSE(AdOnScreen());
  Until(claimedAt + 7.05);
  EXPECT_TRUE(AdOnScreen());
  EXPECT_FALSE(o.overlay->activeSelf());
  WatchToTheEnd();
  // Twice the reward of 10 adds 20 to 100; the late ad pays as much as one ready at once.
  EXPECT_EQ(Coins(), 120);
}

TEST_F(MultiReward, ClosingTheAdEarlyPaysNothingAndLeavesTheNeedleStopped) {
  BootWithVideo();
  SetCoins(100);
  Offer o(20);
  o.Open();
  o.needle->SetValue(3);
  Claim(o);
  CloseEarly();
  EXPECT_EQ(Coins(), 100);
  // The label still shows the amount on offer, since only a payment replaces it.
  EXPECT_EQ(o.cash->text, "20");
  EXPECT_FALSE(o.sweep->enabled());
  EXPECT_TRUE(o.offer->GiveReward) << "a later reward of this offer would still pay";
}

TEST_F(MultiReward, WithoutAnAdsManagerTheOfferGivesUpAfterSevenSeconds) {
  // Neither a boot nor a recorder comes before this, so the claim has to sit out both waits with
  // no manager to ask.
  SetCoins(100);
  Offer o(20);
  o.Open();
  o.needle->SetValue(3);
  Claim(o);
  Until(claimedAt + 6.95);
  EXPECT_TRUE(o.overlay->activeSelf());
  Until(claimedAt + 7.05);
  EXPECT_FALSE(o.overlay->activeSelf());
  EXPECT_EQ(Coins(), 100);
}

TEST_F(MultiReward, OpeningShowsTheRewardAndGrowsTheCoinIcon) {
  Offer o(17);
  o.Open();
  EXPECT_EQ(o.offer->desiredNumber, 17);
  EXPECT_FALSE(o.offer->GiveReward);
  // Half of the 1.3 s growth. The loose bounds below ask only that the icon is between its two
  // sizes, and the next 0.75 s carry it to 1.4 s, just past the end.
  Wait(0.65);
  const float half = o.icon->transform().localScale().x;
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 1.0f);
  Wait(0.75);
  EXPECT_FLOAT_EQ(o.icon->transform().localScale().x, 1.0f) << "scale 1 after 1.3 s";
}

TEST_F(MultiReward, TheNeedleFeedsTheFactorTicksAndItsHintGoesOnTheClaim) {
  Offer o(20);
  o.Open();
  auto& audio = audio::AudioSystem::Get();
  // Empties the record so that sounds from building or opening are not counted as ticks.
  audio.ClearPlayed();
  // Neighbouring factors differ, so each of the four calls is a change and must tick; 3 comes
  // twice to show that a factor seen before ticks again.
  for (int factor : {2, 3, 5, 3}) {
    o.needle->SetValue(factor);
    EXPECT_EQ(o.offer->RewardMultiple, factor);
    EXPECT_EQ(o.button->text, std::to_string(factor) + "X");
  }
  EXPECT_EQ(audio.played().size(), 4u) << "a tick on every change";
  o.needle->AdClick();
  EXPECT_FALSE(o.hint->gameObject().activeSelf());
}

// A factor of 0 means that SetValue is not called at all. paid is reward × factor and coinsAfter
// is coinsBefore + paid, each held at INT32_MAX.
struct PayCase {
  const char* name;
  int32_t reward, factor, coinsBefore;
  int32_t paid, coinsAfter;
  friend void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }
};

class MultiRewardPays : public MultiReward, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MultiRewardPays, AmountAndBalance) {
  const PayCase& c = GetParam();
  RecordingAds* ads = MakeRecorder();
  SetCoins(c.coinsBefore);
  Offer o(c.reward);
  o.Open();
  if (c.factor) o.needle->SetValue(c.factor);
  Claim(o);
  // Just past the first ask at 1 s, so the recorder has been asked for the video before it pays.
  Until(claimedAt + 1.05);
  ads->Pay();
  EXPECT_EQ(o.offer->CoinValue, c.paid);
  EXPECT_EQ(o.cash->text, std::to_string(c.paid));
  EXPECT_EQ(Coins(), c.coinsAfter);
}

// FactorNeverSet pays 20 × 0 = 0. BalanceSaturates adds 100 to a balance 10 below the limit, so
// only the sum is cut off. AmountSaturates multiplies 1073741823 by 5, so the amount itself
// reaches the limit before it is added to 0.
INSTANTIATE_TEST_SUITE_P(Cases, MultiRewardPays,
                         ::testing::Values(PayCase{"Factor3", 20, 3, 120, 60, 180},
                                           PayCase{"FactorNeverSet", 20, 0, 120, 0, 120},
                                           PayCase{"Factor5", 24, 5, 0, 120, 120},
                                           PayCase{"BalanceSaturates", 20, 5, INT32_MAX - 10, 100, INT32_MAX},
                                           PayCase{"AmountSaturates", INT32_MAX / 2, 5, 0, INT32_MAX, INT32_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rewards_test
