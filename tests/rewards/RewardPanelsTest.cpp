// The offers as the scenes build them: the needle's sweep hands over the factor of the zone
// it is in, the claim button stops it on that factor, arriving coins fly to the level's
// counter, the ad break's pacing, the room left for the bottom banner, and the menu's
// doubling offer with its labels.
#include <climits>
#include <cmath>
#include <set>

#include "ads/AdPlacement.h"
#include "content/RewardPanels.h"
#include "content/Theme.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MainMenu.h"
#include "menus/MultiRewardSc.h"
#include "menus/SetRewardValue.h"
#include "menus/new_AD_Call.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

// Builds the offers with the content functions, works them through their own buttons and checks
// the dial, the coins, the ad break and the layout. NeedleDegrees rotates the x axis by the
// needle's local rotation and returns its signed angle, counter-clockwise positive; the sweep test
// compares it with ZoneFactorAt, and the claim test uses it to see that the needle holds still.
// BuildCompletePanel returns a hidden panel that a test must activate. It sets
// GamePlayManager::instance, and the menu test sets MainMenu::Instance, so the fixture's
// destructor clears both statics.
float NeedleDegrees(const ui::Node& needle) {
  const glm::vec3 x = needle.object()->transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(x.y, x.x));
}

class RewardPanels : public RewardsTest {
 protected:
  // Set before anything is built, because the canvases are laid out for the current screen size.
  RewardPanels() { eng::Screen::SetSize(540, 960); }
  ~RewardPanels() override {
    GamePlayManager::instance = nullptr;
    MainMenu::Instance = nullptr;
  }
  /// A complete panel with the offer, hidden, over a HUD with a coin counter; the level paid
  /// `reward`.
  content::MultiplierOffer BuildCompletePanel(int32_t reward) {
    // Lives until the function returns, so the panel is both put together and hidden within its
    // scope.
    content::Building build;
    hud = content::MakeScreenCanvas("LevelHud", 0);
    content::Counter coins = content::AddCounter(hud, "CoinsCounter", ui::Icon::Coin, "100");
    coins.pill.Place(ui::Anchor::TopLeft, {70.0f, -60.0f});
    eng::GameObject* level = eng::GameObject::Create("GamePlayManager");
    // Kept inactive: the manager serves here to hold the level's reward and the counter's label.
    level->SetActive(false);
    GamePlayManager::instance = level->AddComponent<GamePlayManager>();
    GamePlayManager::instance->LevelRewardInt = reward;
    // Coins that arrive are shown on this label, so it must be set before a reward is paid.
    GamePlayManager::instance->CoinsTxt = coins.label.text();
    modals = content::MakeScreenCanvas("LevelModals", 10);
    content::Modal m = content::AddModal(modals, "CompletePanel", "Untangled!", {900.0f, 1400.0f});
    content::MultiplierOffer offer = content::AddMultiplierOffer(m.body, modals);
    m.root.Active(false);
    panel = m.root.object();
    return offer;
  }
  ui::Node hud, modals;
  eng::GameObject* panel = nullptr;
};

TEST_F(RewardPanels, ZonesReadTwoThreeFiveThreeTwoAcrossTheDial) {
  // The dial is symmetric: 5 within about 15 degrees of the middle, 3 out to about 45 and 2
  // beyond. The last four angles lie 0.1 degree from an edge, so 14.9 still gives 5 while -15.1
  // gives 3.
  const float degrees[] = {60.0f, 30.0f, 0.0f, -30.0f, -60.0f, 14.9f, -15.1f, 44.9f, 45.1f};
  const int32_t factors[] = {2, 3, 5, 3, 2, 5, 3, 3, 2};
  for (size_t i = 0; i < std::size(degrees); ++i)
    EXPECT_EQ(content::ZoneFactorAt(degrees[i]), factors[i]) << degrees[i];
}

TEST_F(RewardPanels, TheSweepHandsOverTheFactorOfTheZoneUnderTheNeedle) {
  content::MultiplierOffer o = BuildCompletePanel(20);
  panel->SetActive(true);
  std::set<int32_t> seen;
  float lo = 0.0f, hi = 0.0f;
  int checked = 0;
  // At 60 frames a second this covers kSweepSeconds twice, enough for the needle to reach both
  // ends.
  for (int frame = 0; frame < 2 * 60 * content::kSweepSeconds; ++frame) {
    driver.Frame();
    const float d = NeedleDegrees(o.needle);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    seen.insert(o.offer->RewardMultiple);
    // The factor is the zone's under the needle as drawn (posed a few times a second), but
    // on an edge itself, where either zone may be read.
    const float edgeGap =
        std::min({std::abs(std::abs(d) - content::kZoneEdges[0]), std::abs(std::abs(d) - content::kZoneEdges[1])});
    if (edgeGap < 0.5f) continue;
    EXPECT_EQ(o.offer->RewardMultiple, content::ZoneFactorAt(d)) << "at " << d << " degrees";
    EXPECT_EQ(o.offer->BtnText->text, std::to_string(content::ZoneFactorAt(d)) + "X");
    ++checked;
  }
  // Keeps the test from passing on a handful of frames if most were left out as too close to an
  // edge.
  EXPECT_GT(checked, 200);
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 5}));
  // Three degrees of slack, because no frame need fall exactly on the turning point.
  EXPECT_NEAR(hi, content::kNeedleReach, 3.0f);
  EXPECT_NEAR(lo, -content::kNeedleReach, 3.0f);
}

TEST_F(RewardPanels, TheClaimButtonStopsTheNeedleOnItsFactorAndTheOfferPaysIt) {
  RecordingAds* ads = MakeRecorder();
  SetCoins(120);
  content::MultiplierOffer o = BuildCompletePanel(20);
  panel->SetActive(true);
  driver.Seconds(0.5);
  EXPECT_EQ(o.offer->totalcash->text, "20");
  o.claim.button()->Click();
  // Which factor comes up depends on where the needle stood after 0.5 s, so it is read here and
  // the expected payment is worked out from it: a 3 would give 120 + 60 = 180.
  const int32_t factor = o.offer->RewardMultiple;
  const float stoppedAt = NeedleDegrees(o.needle);
  EXPECT_TRUE(o.overlay.object()->activeSelf());
  EXPECT_FALSE(o.meter->TimeText->gameObject().activeSelf()) << "the hint goes";
  // Goes past the first ask at 1 s, so the overlay has made way for the video while the needle
  // must still be stopped.
  Wait(1.2);
  EXPECT_FLOAT_EQ(NeedleDegrees(o.needle), stoppedAt) << "held while the video plays";
  EXPECT_EQ(o.offer->RewardMultiple, factor);
  EXPECT_FALSE(o.overlay.object()->activeSelf());
  ads->Pay();
  EXPECT_EQ(Coins(), 120 + 20 * factor);
  EXPECT_EQ(o.offer->totalcash->text, std::to_string(20 * factor));
}

TEST_F(RewardPanels, ArrivingCoinsFlyToTheCounterWhichThenShowsTheBalance) {
  RecordingAds* ads = MakeRecorder();
  SetCoins(120);
  content::MultiplierOffer o = BuildCompletePanel(20);
  panel->SetActive(true);
  Wait(0.5);
  ui::Text* counter = GamePlayManager::instance->CoinsTxt.get();
  o.claim.button()->Click();
  Wait(1.2);
  ads->Pay();
  driver.Frame();
  int flying = 0;
  // rfind with position 0 tests for a prefix, and each match adds 1. Coins that are switched off
  // do not count as flying.
  for (auto* obj : driver.engine().AllObjects())
    flying += obj->name().rfind("FlyingCoin", 0) == 0 && obj->activeInHierarchy();
  EXPECT_GT(flying, 0) << "coins are on their way";
  // 100 is the text the counter was built with, not the balance of 120, so it shows that nothing
  // has written to the label yet.
  EXPECT_EQ(counter->text, "100") << "until they land";
  Wait(1.5);
  EXPECT_EQ(counter->text, std::to_string(Coins()));
  for (auto* obj : driver.engine().AllObjects())
    if (obj->name().rfind("FlyingCoin", 0) == 0) {
      // A coin that has landed may remain as an object but must be switched off, or it would stay
      // drawn on the counter.
      EXPECT_FALSE(obj->activeSelf());
    }
}

TEST_F(RewardPanels, AnAdBreakComesFromLevelFourOnEverySecondLevel) {
  std::vector<int> withBreak;
  for (int level = 1; level <= 12; ++level)
    if (ads::AdBreakBeforeComplete(level)) withBreak.push_back(level);
  EXPECT_EQ(withBreak, (std::vector<int>{4, 6, 8, 10, 12}));
}

TEST_F(RewardPanels, TheAdBreakOpensThePanelItLeadsTo) {
  // Receives the break's ad calls; this test looks only at the panels.
  MakeRecorder();
  ui::Node screen = content::MakeScreenCanvas("LevelModals", 10);
  eng::GameObject* next = screen.AddGroup("CompletePanel").Active(false).object();
  content::AdBreak b = content::AddAdBreak(screen, next);
  // Activating the root starts the break. No time has passed in this test yet, so the absolute
  // times given to Until are also seconds into the break.
  b.root.Active(true);
  Until(ads::kAdBreakSeconds - 0.05);
  EXPECT_TRUE(b.root.object()->activeSelf());
  Until(ads::kAdBreakSeconds + 0.05);
  EXPECT_FALSE(b.root.object()->activeSelf());
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(RewardPanels, TheBottomBarStandsOnTheBanner) {
  struct Case {
    int w, h;
  };
  // Two sizes of the same 9:16 shape, a taller screen and a square one. Bar and banner must meet
  // on all four, to within a pixel.
  for (Case c : {Case{540, 960}, Case{1080, 1920}, Case{720, 1600}, Case{1200, 1200}}) {
    eng::Screen::SetSize(c.w, c.h);
    ui::Node canvas = content::MakeScreenCanvas("LevelHud", 0);
    ui::Node bar = canvas.AddGroup("BottomBar").Place(ui::Anchor::StretchBottom, {0.0f, 0.0f}, {0.0f, 240.0f});
    content::KeepAboveBottomBanner(bar);
    driver.Frame();
    const float bannerTop = content::BottomBannerPixels(c.w, c.h);
    EXPECT_NEAR(bar.rect()->screenRect().min.y, bannerTop, 1.0f) << c.w << "x" << c.h;
    // The fraction takes no size, so it has to follow the screen set at the top of this pass.
    EXPECT_NEAR(content::BottomBannerScreenFraction(), bannerTop / static_cast<float>(c.h), 1e-6f);
    // Each size gets a canvas of its own, so the old one goes before the next is built.
    eng::Destroy(canvas.object());
  }
  eng::Screen::SetSize(540, 960);
}

TEST_F(RewardPanels, TheMenusDoublingButtonClaimsAndItsLabelsFollowTheBalance) {
  RecordingAds* ads = MakeRecorder();
  SetCoins(150);
  eng::GameObject* menuObj = eng::GameObject::Create("MainMenu");
  menuObj->SetActive(false);
  MainMenu* menu = menuObj->AddComponent<MainMenu>();
  MainMenu::Instance = menu;
  ui::Node canvas = content::MakeScreenCanvas("MenuCanvas", 0);
  ui::Node bar = canvas.AddGroup("TopBar").Place(ui::Anchor::StretchTop, {0.0f, 0.0f}, {0.0f, 200.0f});
  content::Counter coins = content::AddCounter(bar, "CoinsCounter", ui::Icon::Coin, "150");
  coins.pill.Place(ui::Anchor::Left, {70.0f, 0.0f});
  // Gives the menu the label it has to update; without it the counter could not be expected to
  // read 300 after the reward.
  menu->Coins.push_back(coins.label.text());
  ui::Node modals = content::MakeScreenCanvas("MenuModals", 10);
  content::DoubleCoinsOffer d = content::AddDoubleCoinsOffer(coins.label, modals);
  driver.Frame();
  // Both rectangles are in screen pixels, so they can be compared although their parents may
  // differ.
  const ui::Rect pill = coins.pill.rect()->screenRect(), button = d.button.rect()->screenRect();
  EXPECT_GT(button.min.x, pill.max().x) << "right of the counter";
  EXPECT_NEAR(button.center().y, pill.center().y, 1.0f);
  d.button.button()->Click();
  EXPECT_TRUE(d.overlay.object()->activeSelf());
  Wait(1.1);
  ads->Pay();
  driver.Frame();
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(coins.label.text()->text, "300");

  // The same offer is used again with no ad to show, and 7.2 s carries the claim past its second
  // ask at 7 s.
  ads->ready = false;
  d.button.button()->Click();
  Wait(7.2);
  EXPECT_TRUE(d.noAdPanel.object()->activeSelf());
  ui::Button* ok = nullptr;
  for (auto* obj : driver.engine().AllObjects())
    if (obj->name() == "NoVideoOkBtn") ok = obj->GetComponent<ui::Button>();
  // The button is looked up by name among all objects, so a changed name stops the test here
  // instead of clicking through a null pointer.
  ASSERT_NE(ok, nullptr);
  ok->Click();
  EXPECT_FALSE(d.noAdPanel.object()->activeSelf());
  // Still the 300 from the first claim: neither the failed wait nor closing the notice pays.
  EXPECT_EQ(Coins(), 300);
}

}  // namespace
}  // namespace rewards_test
