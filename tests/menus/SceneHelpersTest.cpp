// The small timed scene helpers: delayed show/hide with its undo on close, self-hiding,
// self-destruction with its animation speed, and the frame-rate readout.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Theme.h"
#include "gameplay/DestroyObject.h"
#include "gameplay/FPSDisplay.h"
#include "gameplay/HideObject.h"
#include "gameplay/ObjectOnOff.h"
#include "platform/anim/Animation.h"
#include "platform/anim/States.h"
#include "platform/ui/Text.h"
#include "tests/support/TestDriver.h"

namespace {

class SceneHelpersTest : public ::testing::Test {
 protected:
  // Passing `on` as false lets a test add and fill in a component before the object is first
  // activated.
  eng::GameObject* Shown(const std::string& name, bool on = true) {
    eng::GameObject* o = eng::GameObject::Create(name);
    o->SetActive(on);
    return o;
  }
  test::TestDriver driver;  // 60 frames per second
};

TEST_F(SceneHelpersTest, ObjectOnOffShowsAndHidesAfterItsDelaysAndUndoesBothWhenClosed) {
  eng::GameObject* panel = Shown("Panel", false);
  eng::GameObject* badge = Shown("Badge", false);
  eng::GameObject* hint = Shown("Hint", true);
  auto* onOff = panel->AddComponent<ObjectOnOff>();
  onOff->JustOn = onOff->JustOff = true;
  // The null entries, one ahead of hint and one behind badge, check that an empty slot does not
  // stop the rest of its list from being handled.
  onOff->On = {badge, nullptr};
  onOff->Off = {nullptr, hint};
  onOff->OnDelay = 1.0f;
  onOff->OffDelay = 0.5f;

  panel->SetActive(true);
  // The checks straddle each delay: 0.45 s is short of the 0.5 s hide, 0.55 s is past it but short
  // of the 1 s show, and 1.05 s is past both.
  driver.Seconds(0.45);
  EXPECT_TRUE(hint->activeSelf());
  driver.Seconds(0.1);
  EXPECT_FALSE(hint->activeSelf()) << "Off goes after 0.5 s";
  EXPECT_FALSE(badge->activeSelf());
  driver.Seconds(0.5);
  EXPECT_TRUE(badge->activeSelf()) << "On comes after 1 s";

  panel->SetActive(false);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_TRUE(hint->activeSelf()) << "both lists are back as they were";
}

// The panel closes halfway through the 1 s delay, then time runs on to 2 s, so a show still
// pending after the close would be caught here.
TEST_F(SceneHelpersTest, ObjectOnOffClosedBeforeItsDelayNeverShows) {
  eng::GameObject* panel = Shown("Panel", false);
  eng::GameObject* badge = Shown("Badge", false);
  auto* onOff = panel->AddComponent<ObjectOnOff>();
  onOff->JustOn = true;
  onOff->On = {badge};
  onOff->OnDelay = 1.0f;
  panel->SetActive(true);
  driver.Seconds(0.5);
  panel->SetActive(false);
  driver.Seconds(1.5);
  EXPECT_FALSE(badge->activeSelf());
}

// The badge starts shown, so an undo on close that ignored the clear JustOn flag would hide it and
// fail the test.
TEST_F(SceneHelpersTest, ObjectOnOffLeavesAnUnusedListAlone) {
  eng::GameObject* panel = Shown("Panel", false);
  eng::GameObject* badge = Shown("Badge", true);
  auto* onOff = panel->AddComponent<ObjectOnOff>();
  onOff->On = {badge};  // JustOn clear
  panel->SetActive(true);
  driver.Seconds(0.1);
  panel->SetActive(false);
  EXPECT_TRUE(badge->activeSelf());
}

// The second round shows that the timer starts afresh on each activation rather than once per
// object. Each round looks at 2.95 s and 3.05 s, either side of the 3 s limit.
TEST_F(SceneHelpersTest, HideObjectHidesItselfThreeSecondsAfterEveryActivation) {
  eng::GameObject* toast = Shown("Toast", false);
  toast->AddComponent<HideObject>();
  for (int round = 0; round < 2; ++round) {
    toast->SetActive(true);
    driver.Seconds(2.95);
    EXPECT_TRUE(toast->activeSelf()) << "round " << round;
    driver.Seconds(0.1);
    EXPECT_FALSE(toast->activeSelf()) << "round " << round;
  }
}

TEST_F(SceneHelpersTest, DestroyObjectSetsItsAnimationSpeedAndGoesFiveSecondsLater) {
  eng::GameObject* deer = Shown("Deer");
  auto* animation = deer->AddComponent<anim::Animation>();
  animation->AddState(anim::Pulse("deer_died", 1.1f, 1.0f));
  deer->AddComponent<DestroyObject>()->animationSpeed = 0.4f;
  // The Ref tests false once its object is destroyed, whereas the raw `deer` pointer would be left
  // dangling and must not be used after that.
  eng::Ref<eng::GameObject> ref = deer;
  // One step runs before the speed is read, giving the component its chance to apply it. That
  // frame counts towards the lifetime: about 4.92 s have passed at the first check and 5.07 s at
  // the second.
  driver.Frame();
  EXPECT_FLOAT_EQ(animation->GetSpeed("deer_died"), 0.4f);
  driver.Seconds(4.9);
  EXPECT_TRUE(ref);
  driver.Seconds(0.15);
  EXPECT_FALSE(ref);

  eng::Ref<eng::GameObject> plain = Shown("Plain");
  plain->AddComponent<DestroyObject>();
  driver.Seconds(5.05);
  EXPECT_FALSE(plain) << "without an animation it still goes";
}

// Reuses the base fixture's driver and puts the readout on the same object as the text it writes
// to.
class FPSDisplayTest : public SceneHelpersTest {
 protected:
  void SetUp() override {
    eng::GameObject* o = eng::GameObject::Create("FPS");
    label = o->AddComponent<ui::Text>();
    fps = o->AddComponent<FPSDisplay>();
  }
  ui::Text* label = nullptr;
  FPSDisplay* fps = nullptr;
};

// 0.51 s is just long enough for a single refresh, so both smoothed values have taken one step
// from zero: the average is 60 x 0.1 = 6, and the median 6 x 0.05 = 0.3. The frame time is 1000 /
// 60, shown as 16.7.
TEST_F(FPSDisplayTest, ShowsTheRateWithTwoDecimalsAndTheFrameTimeWithOne) {
  driver.Seconds(0.51);
  EXPECT_EQ(label->text, "60.00 FPS (16.7 ms)");
  EXPECT_NEAR(fps->CurrentFPS(), 60.0f, 1e-3f);
  EXPECT_NEAR(fps->FPSAverage(), 6.0f, 1e-3f) << "the average moves a tenth of the way";
  EXPECT_NEAR(fps->FPSMedian(), 0.3f, 1e-4f) << "the median moves by average x learn rate";
  fps->ResetMedianAndAverage();
  EXPECT_EQ(fps->FPSMedian(), 0.0f);
  EXPECT_EQ(fps->FPSAverage(), 0.0f);
}

// After one refresh the median is still 0.3, and the frame time follows the shown figure: 1000 /
// 0.3 = 3333.3 ms.
TEST_F(FPSDisplayTest, TheMedianIsShownWhenAsked) {
  fps->showMedian = true;
  driver.Seconds(0.51);
  EXPECT_EQ(label->text, "0.30 FPS (3333.3 ms)");
}

// At time scale 0 the frames still step but their scaled time is zero. The text must hold through
// 2 s of that, and the rate must stay finite.
TEST_F(FPSDisplayTest, APausedGameSkipsItsFramesInsteadOfDividingByZero) {
  driver.Seconds(0.51);
  const std::string before = label->text;
  driver.engine().SetTimeScale(0.0);
  driver.Seconds(2.0);
  EXPECT_EQ(label->text, before);
  EXPECT_TRUE(std::isfinite(fps->CurrentFPS()));
  driver.engine().SetTimeScale(1.0);
  driver.Seconds(0.51);
  EXPECT_EQ(label->text, "60.00 FPS (16.7 ms)") << "the interval after the pause counts only real frames";
}

// At half speed, 1.02 s of stepping is 0.51 s of scaled time, enough for one refresh. The expected
// 60 is the rate of frames actually stepped, not the 120 that dividing by scaled time alone would
// give.
TEST_F(FPSDisplayTest, HalfSpeedCountsScaledTimeSoTheRateIsTheRealOne) {
  driver.engine().SetTimeScale(0.5);
  driver.Seconds(1.02);
  EXPECT_NEAR(fps->CurrentFPS(), 60.0f, 1e-2f);
}

}  // namespace
