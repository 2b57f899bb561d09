// The loading panel: the bar's per-frame fill under the time scale, the threshold above
// 0.99, the 2 s wait, the direct switch, its music, and a reset on every deactivation.
#include <gtest/gtest.h>

#include "content/LoadingPanel.h"
#include "content/Scenes.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

// Exercises the loading panel in a build list of two empty scenes, so that the current scene's
// name tells whether the panel has switched from "Here" to "Next". Panel builds it hidden and Show
// activates it, which starts the fill and the music, or the direct switch. Anything that must hold
// from the start, such as a time scale of zero, has to be set before Show.
class LoadingTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    launch->engine().SetBuildList({{"Here", [] {}}, {"Next", [] {}}});
    launch->engine().LoadSceneNow(0);
  }
  /// A hidden panel that loads "Next", as the scenes build it.
  Loading* Panel(float speed = 1.0f, bool direct = false) {
    content::LoadingSettings s;
    s.nextScene = "Next";
    s.speed = speed;
    s.directSwitch = direct;
    return content::BuildLoadingPanel(s);
  }
  void Show(Loading* panel) { panel->gameObject().SetActive(true); }
};

struct ThresholdCase {
  float timeScale;
  float value;
  float bar;      // what the bar shows (a full one jumps to 1)
  bool switches;  // the 2 s wait is scheduled
};

TEST_F(LoadingTest, OnlyABarAboveNinetyNineHundredthsSchedulesTheSwitch) {
  const ThresholdCase cases[] = {
      {1.0f, 98.0f, 0.98f, false}, {1.0f, 99.0f, 0.99f, false}, {1.0f, 99.5f, 1.0f, true},
      {1.0f, 100.0f, 1.0f, true},  {1.0f, 250.0f, 1.0f, true},  {0.5f, 198.0f, 0.99f, false},
      {0.5f, 199.0f, 1.0f, true},  {2.0f, 49.6f, 1.0f, true},   {0.0f, 1000.0f, 0.0f, false},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", value " + std::to_string(c.value));
    // A speed of zero keeps frames from adding to the value set below.
    Loading* panel = Panel(0.0f);
    Show(panel);
    launch->engine().SetTimeScale(c.timeScale);
    panel->CurrentValue(c.value);
    EXPECT_EQ(panel->CurrentValue(), c.value);
    EXPECT_NEAR(panel->slider->value(), c.bar, 1e-6f);
    EXPECT_EQ(panel->checkState(), c.switches ? 1 : 0);
    EXPECT_EQ(panel->IsInvoking("wait"), c.switches);
    // The time scale belongs to the engine, not the panel, so it would carry over into the next
    // case.
    launch->engine().SetTimeScale(1.0);
    eng::Destroy(&panel->gameObject());
    launch->Frame();
    EXPECT_EQ(launch->scene(), "Here");
  }
}

TEST_F(LoadingTest, TheBarFillsBySpeedEachFrameThenLoadsTwoSecondsAfterItIsFull) {
  Loading* panel = Panel(2.5f);
  Show(panel);
  launch->Frames(10);
  EXPECT_FLOAT_EQ(panel->CurrentValue(), 25.0f) << "per frame, not per second";
  EXPECT_NEAR(panel->slider->value(), 0.25f, 1e-6f);
  // Forty frames at 2.5 make 100; after 39 the value is 97.5, still below the threshold.
  launch->Frames(30);
  EXPECT_EQ(panel->checkState(), 1);
  EXPECT_FLOAT_EQ(panel->slider->value(), 1.0f);
  const float full = panel->CurrentValue();
  launch->Frames(5);
  EXPECT_EQ(panel->CurrentValue(), full) << "no more increments once full";

  // The five frames above already count toward the 2 s, so the wait is still running after this
  // step and over 0.2 s later.
  launch->Seconds(1.9);
  EXPECT_EQ(launch->scene(), "Here");
  launch->Seconds(0.2);
  EXPECT_EQ(launch->scene(), "Next");
}

TEST_F(LoadingTest, WaitHidesItsObjectsInOrderThenLoads) {
  Loading* panel = Panel();
  std::vector<std::string> hidden;
  for (const char* name : {"A", "B"}) {
    eng::GameObject* o = eng::GameObject::Create(name);
    panel->Obj.push_back(o);
  }
  panel->Obj.push_back(nullptr);  // empty entries are skipped
  Show(panel);
  // Called directly, to skip the fill and the delay. The objects are checked before the next
  // frame, which changes the scene.
  panel->wait();
  EXPECT_FALSE(panel->Obj[0]->activeSelf());
  EXPECT_FALSE(panel->Obj[1]->activeSelf());
  launch->Frame();
  EXPECT_EQ(launch->scene(), "Next");
}

TEST_F(LoadingTest, APausedGameLeavesTheBarEmpty) {
  Loading* panel = Panel();
  launch->engine().SetTimeScale(0.0);
  Show(panel);
  // At speed 1 an unscaled bar would be full after 100 of these frames.
  launch->Frames(300);
  EXPECT_EQ(panel->slider->value(), 0.0f);
  EXPECT_EQ(panel->checkState(), 0);
  EXPECT_EQ(launch->scene(), "Here");
}

TEST_F(LoadingTest, DirectSwitchLoadsTheMomentItShowsWithoutMusic) {
  // A sound manager is needed for the silence below to mean anything; whatever it played on
  // starting is cleared.
  content::BuildSoundManager(GameContent());
  launch->Frame();
  launch->audio().ClearPlayed();
  Loading* panel = Panel(1.0f, true);
  Show(panel);
  EXPECT_TRUE(launch->engine().hasPendingSceneLoad());
  EXPECT_TRUE(launch->ClipsPlayedOn("BgSource").empty());
  launch->Frame();
  EXPECT_EQ(launch->scene(), "Next");
}

TEST_F(LoadingTest, ShowingThePanelPlaysTheLoadingMusic) {
  content::BuildSoundManager(GameContent());
  launch->Frame();
  launch->audio().ClearPlayed();
  Show(Panel());
  EXPECT_EQ(launch->ClipsPlayedOn("BgSource"), std::vector<std::string>{"MusicLoading"});
}

TEST_F(LoadingTest, HidingAFillingPanelEmptiesItAndShowingItAgainStartsFromZero) {
  Loading* panel = Panel();
  Show(panel);
  launch->Frames(60);
  EXPECT_FLOAT_EQ(panel->CurrentValue(), 60.0f);
  panel->gameObject().SetActive(false);
  EXPECT_EQ(panel->CurrentValue(), 0.0f);
  EXPECT_EQ(panel->slider->value(), 0.0f);
  Show(panel);
  // A value kept from the first showing would reach 120 here and schedule the switch.
  launch->Frames(60);
  EXPECT_FLOAT_EQ(panel->CurrentValue(), 60.0f);
  EXPECT_EQ(panel->checkState(), 0);
}

}  // namespace
}  // namespace menus_test
