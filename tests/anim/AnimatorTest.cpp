// Animation controller behaviour as a scene sees it: states played by name move the
// target smoothly, boolean parameters switch states, a disabled controller freezes, events
// fire at points of a sweep, and a child target keeps animation apart from code moves.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/States.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/TestDriver.h"

namespace {

using anim::Animator;
// Each test builds an object with a controller, adds states, plays one and compares the transform
// with values worked out by hand after a set number of frames. Time moves only through the driver,
// so frame length times frame count gives the exact point in a state. Lifts are measured from the
// object's rest pose, and a new state blends from the pose it finds. The later tests cover stepped
// poses, event timing, and the simpler keyframe component.
constexpr float kLift = 0.5f;
constexpr float kEps = 1e-4f;

// A 0.05 s frame makes the smoothstep values easy to work by hand.
class AnimatorFixture : public ::testing::Test {
 protected:
  AnimatorFixture() : driver(0.05) {}
  // Down has a zero offset, which means the rest pose, so playing it brings the object back from
  // wherever Up left it.
  Animator* HeadAnimator(eng::GameObject* obj) {
    auto* a = obj->AddComponent<Animator>();
    a->AddState(anim::Lift("Up", {0, kLift, 0}, 0.2f));
    a->AddState(anim::Lift("Down", {0, 0, 0}, 0.2f));
    return a;
  }
  test::TestDriver driver;
};

// Lift by 0.5 over 0.2 s, smoothstep: y(t) = 0.5 * u^2 (3 - 2u), u = t / 0.2.
TEST_F(AnimatorFixture, UpLiftsSmoothlyAndHolds) {
  auto* head = eng::GameObject::Create("head");
  head->transform().SetLocalPosition({1, 2, 3});
  auto* a = HeadAnimator(head);
  driver.Frame();
  a->Play("Up");
  // First frame: u = 0.05 / 0.2 = 0.25, and 0.5 * 0.0625 * 2.5 = 0.078125. The lift is over after
  // four frames; the fifth value checks that it holds.
  const float expected[] = {0.078125f, 0.25f, 0.421875f, 0.5f, 0.5f};
  for (float y : expected) {
    driver.Frame();
    EXPECT_NEAR(head->transform().localPosition().y, 2.0f + y, kEps);
  }
  EXPECT_NEAR(head->transform().localPosition().x, 1.0f, kEps);
  EXPECT_EQ(a->currentState(), "Up");
  EXPECT_FALSE(a->isPlaying()) << "a lift ends and holds";
}

// Down entered at y = 0.25 blends from there: y = 0.25 * (1 - s(t / 0.2)).
TEST_F(AnimatorFixture, DownFromHalfwayStartsWhereUpLeftOff) {
  auto* head = eng::GameObject::Create("head");
  auto* a = HeadAnimator(head);
  a->Play("Up");
  driver.Frames(2);
  ASSERT_NEAR(head->transform().localPosition().y, 0.25f, kEps);
  a->Play("Down");
  // First frame: s(0.25) = 0.15625, so y = 0.25 * 0.84375 = 0.2109375. A blend from the full lift
  // would begin at 0.5 and jump.
  const float expected[] = {0.2109375f, 0.125f, 0.0390625f, 0.0f};
  for (float y : expected) {
    driver.Frame();
    EXPECT_NEAR(head->transform().localPosition().y, y, kEps);
  }
}

TEST_F(AnimatorFixture, ChildTargetKeepsLiftWhileCodeMovesTheObject) {
  auto* head = eng::GameObject::Create("head");
  auto* pin = eng::GameObject::Create("pin");
  pin->transform().SetParent(&head->transform(), false);
  auto* a = HeadAnimator(head);
  // The controller now writes the child only. If it wrote the head, the absolute positions set in
  // the loop and the lift would overwrite each other.
  a->SetTarget(pin);
  a->Play("Up");
  // Eight frames are twice the lift's length, so the child must also keep its height while the
  // head goes on moving, to x = 0.5 * 8 = 4.
  for (int i = 1; i <= 8; ++i) {
    head->transform().SetPosition({0.5f * i, 0, 0});  // the drag writes absolute positions
    driver.Frame();
  }
  EXPECT_NEAR(head->transform().position().x, 4.0f, kEps);
  EXPECT_NEAR(head->transform().position().y, 0.0f, kEps);
  EXPECT_NEAR(pin->transform().position().y, kLift, kEps);
  EXPECT_NEAR(pin->transform().position().x, 4.0f, kEps);
}

TEST_F(AnimatorFixture, DisabledControllerFreezesAndResumesWhereItWas) {
  auto* head = eng::GameObject::Create("head");
  auto* a = HeadAnimator(head);
  a->Play("Up");
  driver.Frames(2);
  a->SetEnabled(false);
  // Half a second, longer than the whole lift: time spent disabled must not count. The next
  // enabled frame gives the third value of the lift, 0.421875, not its end.
  driver.Frames(10);
  EXPECT_NEAR(head->transform().localPosition().y, 0.25f, kEps);
  a->SetEnabled(true);
  driver.Frame();
  EXPECT_NEAR(head->transform().localPosition().y, 0.421875f, kEps);
}

TEST_F(AnimatorFixture, TimeScaleZeroHoldsTheAnimation) {
  auto* head = eng::GameObject::Create("head");
  auto* a = HeadAnimator(head);
  a->Play("Up");
  driver.Frame();
  driver.engine().SetTimeScale(0.0);
  // Frames still run here, but with no game time in them, so the pose stays at its first step.
  driver.Frames(5);
  EXPECT_NEAR(head->transform().localPosition().y, 0.078125f, kEps);
}

TEST_F(AnimatorFixture, BooleanParameterRaisesAndLowersATab) {
  auto* tab = eng::GameObject::Create("tab");
  auto* a = tab->AddComponent<Animator>();
  anim::AddBoolLift(*a, "Up", {0, 0.3f, 0}, 0.2f);
  driver.Frames(2);
  EXPECT_FALSE(a->GetBool("Up"));
  EXPECT_NEAR(tab->transform().localPosition().y, 0.0f, kEps);
  a->SetBool("Up", true);
  // The parameter reads back at once, before a frame has moved the tab.
  EXPECT_TRUE(a->GetBool("Up"));
  // The 0.2 s lift takes four frames; the fifth is to spare.
  driver.Frames(5);
  EXPECT_NEAR(tab->transform().localPosition().y, 0.3f, kEps);
  a->SetBool("Up", false);
  driver.Frames(5);
  EXPECT_NEAR(tab->transform().localPosition().y, 0.0f, kEps);
  EXPECT_FALSE(a->GetBool("never set"));
}

TEST_F(AnimatorFixture, TransitionFromOneStateOnly) {
  auto* obj = eng::GameObject::Create("obj");
  auto* a = obj->AddComponent<Animator>();
  a->AddState(anim::Lift("Idle", {0, 0, 0}, 0.1f));
  a->AddState(anim::Lift("Open", {0, 1, 0}, 0.1f));
  a->AddState(anim::Lift("Shut", {0, -1, 0}, 0.1f));
  // Reads as: when "go" is true, enter Open, but only from Idle.
  a->AddTransition({"go", true, "Open", "Idle"});
  a->Play("Shut");
  a->SetBool("go", true);
  driver.Frames(3);
  EXPECT_EQ(a->currentState(), "Shut") << "the transition only leaves Idle";
  // The parameter is still true from before, so reaching Idle is enough; the transition needs no
  // new SetBool.
  a->Play("Idle");
  driver.Frames(3);
  EXPECT_EQ(a->currentState(), "Open");
}

TEST_F(AnimatorFixture, DefaultStatePlaysOnStartAndUnknownNamesAreReported) {
  auto* obj = eng::GameObject::Create("button");
  auto* a = obj->AddComponent<Animator>();
  a->AddState(anim::Pulse("Idle", 1.2f, 1.0f));
  a->defaultState = "Idle";
  driver.Frame();
  EXPECT_EQ(a->currentState(), "Idle");
  // Empties the log so that the count below covers the unknown name alone. That call leaves the
  // running state in place.
  eng::Debug::ClearCaptured();
  a->Play("Nope");
  EXPECT_EQ(a->currentState(), "Idle");
  ASSERT_EQ(eng::Debug::CapturedTexts().size(), 1u);
  EXPECT_NE(eng::Debug::CapturedTexts()[0].find("'Nope'"), std::string::npos);
}

// Pulse to 1.2 and back each 1 s, smooth: at a quarter period the factor is 1.1.
TEST_F(AnimatorFixture, PulseScalesFromTheRestScale) {
  auto* obj = eng::GameObject::Create("button");
  obj->transform().SetLocalScale(2.0f);
  auto* a = obj->AddComponent<Animator>();
  a->AddState(anim::Pulse("Idle", 1.2f, 1.0f));
  a->Play("Idle");
  // Frames add up from row to row: 0.25 s, 0.5 s, 1.0 s and 1.75 s. With a rest scale of 2 the
  // factors 1.1, 1.2, 1.0 and 1.1 give these sizes.
  const std::pair<int, float> checks[] = {{5, 2.2f}, {5, 2.4f}, {10, 2.0f}, {15, 2.2f}};
  for (auto [frames, scale] : checks) {
    driver.Frames(frames);
    EXPECT_NEAR(obj->transform().localScale().x, scale, kEps);
  }
}

// A pulse posed 10 times a second at another speed than the game's clock: its state time
// and the clock drift apart by float rounding, yet the transform changes once a tick only,
// so the frames between draw nothing.
TEST(AnimatorRate, WritesTheTransformOnceATick) {
  test::TestDriver driver(1.0 / 60.0);
  auto* obj = eng::GameObject::Create("marker");
  auto* a = obj->AddComponent<Animator>();
  a->AddState(anim::Pulse("Pulse", 1.12f, 1.1f, 10.0f));
  a->speed = 1.3f;
  a->Play("Pulse");
  driver.Frames(30);
  int changes = 0;
  glm::vec3 last = obj->transform().localScale();
  for (int f = 0; f < 120; ++f) {  // two seconds
    driver.Frame();
    changes += obj->transform().localScale() != last;
    last = obj->transform().localScale();
  }
  // Two seconds at 10 poses a second make about 20 changes. Ticks counted in the state's own time,
  // at speed 1.3, would make about 26, and a write every frame far more.
  EXPECT_GE(changes, 15);
  EXPECT_LE(changes, 21) << "10 poses a second";
}

// A dial turning 0 -> 90 degrees a second, posed 10 times a second: its events at a quarter
// and at the wrap fire on the frame its drawn pose reaches them, never while the pose shown
// still lies before them.
TEST(AnimatorRate, EventsFireAsThePoseShownPassesThem) {
  test::TestDriver driver(1.0 / 60.0);
  auto* dial = eng::GameObject::Create("dial");
  auto* a = dial->AddComponent<Animator>();
  anim::AnimState turn;
  turn.name = "Turn";
  turn.loop = true;
  turn.interp = anim::Interp::Linear;
  turn.rate = 10.0f;
  anim::Pose end;
  end.euler.z = 90.0f;
  turn.keys = {{0.0f, {}}, {1.0f, end}};
  int quarters = 0, wraps = 0;
  // Event times are fractions of the state: 0.25 lies at 22.5 degrees, and 0 fires at the start as
  // well as at each wrap. The dial moves about 9 degrees a pose, so the quarter event has to wait
  // for the first pose at or past 22.5.
  turn.events = {{0.25f, [&] { ++quarters; }}, {0.0f, [&] { ++wraps; }}};
  a->AddState(turn);
  a->Play("Turn");
  driver.Frames(7);
  int passes = 0, misread = 0;
  float last = 0.0f;
  for (int f = 0; f < 150; ++f) {
    driver.Frame();
    const glm::vec3 x = dial->transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float d = glm::degrees(std::atan2(x.y, x.x));
    // atan2 gives -180 to 180, so negative angles are turned round. The one-degree margin keeps a
    // tiny negative rounding error at zero from reading as almost 360.
    const float shown = d < -1.0f ? d + 360.0f : d;
    // The angle only falls when the dial wraps, so each fall is one finished pass.
    passes += shown < last;
    last = shown;
    // Counts frames where events and picture disagree. Quarters must equal the finished passes,
    // plus one once this pass shows 22.5 degrees; wraps must be one ahead, for the event at the
    // start.
    misread += quarters != passes + (shown >= 22.5f - 1e-3f ? 1 : 0) || wraps != passes + 1;
  }
  // 157 frames at 60 a second are about 2.6 s, so the dial has wrapped twice.
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(misread, 0);
}

TEST_F(AnimatorFixture, SpinTurnsAtItsRateAcrossLoops) {
  auto* pin = eng::GameObject::Create("pin");
  auto* a = pin->AddComponent<Animator>();
  a->AddState(anim::Spin("Store", {0, 1, 0}, 90.0f));
  a->Play("Store");
  // Running totals again: 1 s, 3.5 s and 4.5 s at 90 degrees a second. The last is 405 degrees, a
  // full turn and 45.
  const std::pair<int, float> checks[] = {{20, 90.0f}, {50, 315.0f}, {20, 360.0f + 45.0f}};
  for (auto [frames, degrees] : checks) {
    driver.Frames(frames);
    const glm::quat want = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(glm::dot(pin->transform().localRotation(), want)), 1.0f, 1e-5f) << degrees;
  }
}

TEST_F(AnimatorFixture, PlayingTheRunningStateAgainCarriesOnUnlessRestarted) {
  auto* pin = eng::GameObject::Create("pin");
  auto* a = pin->AddComponent<Animator>();
  a->AddState(anim::Spin("Store", {0, 1, 0}, 90.0f));
  auto degrees = [&] { return glm::degrees(glm::angle(pin->transform().localRotation())); };
  a->Play("Store");
  driver.Frames(10);
  a->Play("Store");
  driver.Frames(10);
  // Twenty frames in all, 1 s, make 90 degrees; a restart by the second Play would have left 45.
  EXPECT_NEAR(degrees(), 90.0f, 1e-3f);
  // An explicit start time restarts even a running state: two frames from zero give 9 degrees.
  a->Play("Store", 0.0f);
  driver.Frames(2);
  EXPECT_NEAR(degrees(), 9.0f, 1e-3f);
}

TEST_F(AnimatorFixture, EndedLiftPlaysAgainFromWhereItStands) {
  auto* head = eng::GameObject::Create("head");
  auto* a = HeadAnimator(head);
  int events = 0;
  anim::AnimState up = anim::Lift("Up", {0, kLift, 0}, 0.2f);
  up.events = {{1.0f, [&] { ++events; }}};
  // This state has the same name as one already added, and Play("Up") runs this one, with its
  // event.
  a->AddState(up);
  a->Play("Up");
  driver.Frames(5);
  a->Play("Up");  // ended, so it starts again, from the lifted pose: no visible change
  driver.Frames(5);
  // One event at the end of each play; the frames after an end add none.
  EXPECT_EQ(events, 2);
  EXPECT_NEAR(head->transform().localPosition().y, kLift, kEps);
}

// A needle sweeping across zones, reporting each zone's factor as it enters it.
TEST_F(AnimatorFixture, EventsFireOncePerPassInTimeOrder) {
  auto* needle = eng::GameObject::Create("needle");
  auto* a = needle->AddComponent<Animator>();
  anim::AnimState sweep = anim::Swing("Sweep", {0, 0, 1}, -60.0f, 60.0f, 2.0f);
  std::vector<int> values;
  const std::pair<float, int> zones[] = {{0.0f, 2}, {0.2f, 3}, {0.4f, 5}, {0.6f, 3}, {0.8f, 2}};
  // The factor is copied into a capture of its own because a structured binding cannot be captured
  // directly before C++20.
  for (auto [at, factor] : zones) sweep.events.push_back({at, [&values, f = factor] { values.push_back(f); }});
  a->AddState(sweep);
  a->Play("Sweep");
  driver.Frame();
  EXPECT_EQ(values, (std::vector<int>{2}));
  // A pass lasts 2 s, so the zones start at 0, 0.4, 0.8, 1.2 and 1.6 s; at 1.05 s three have been
  // entered.
  driver.Seconds(1.0);  // to t = 1.05
  EXPECT_EQ(values, (std::vector<int>{2, 3, 5}));
  driver.Seconds(2.0);  // to t = 3.05: the rest of pass one and half of pass two
  EXPECT_EQ(values, (std::vector<int>{2, 3, 5, 3, 2, 2, 3, 5}));
}

TEST_F(AnimatorFixture, LongFrameFiresEveryEventItCrosses) {
  test::TestDriver slow(0.5);
  auto* obj = eng::GameObject::Create("obj");
  auto* a = obj->AddComponent<Animator>();
  anim::AnimState s = anim::Lift("Once", {0, 1, 0}, 1.0f);
  int start = 0, middle = 0, end = 0;
  s.events = {{0.0f, [&] { ++start; }}, {0.5f, [&] { ++middle; }}, {1.0f, [&] { ++end; }}};
  a->AddState(s);
  a->Play("Once");
  // The first 0.5 s frame crosses both the start and the middle, the second reaches the end, and
  // four more run past it.
  slow.Frames(6);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(middle, 1);
  EXPECT_EQ(end, 1) << "a state that has ended fires nothing more";
}

TEST_F(AnimatorFixture, EventThatSwitchesStateStopsTheRestOfThatPass) {
  auto* obj = eng::GameObject::Create("obj");
  auto* a = obj->AddComponent<Animator>();
  anim::AnimState s = anim::Lift("First", {0, 1, 0}, 0.1f);
  bool late = false;
  // The first frame reaches 0.05 s. The event at 0.02 s fires in it and switches state from inside
  // its own callback, so First is no longer running when its event at 0.09 s would be due.
  s.events = {{0.2f, [&] { a->Play("Second"); }}, {0.9f, [&] { late = true; }}};
  a->AddState(s);
  a->AddState(anim::Lift("Second", {0, 2, 0}, 0.1f));
  a->Play("First");
  driver.Frames(3);
  EXPECT_EQ(a->currentState(), "Second");
  EXPECT_FALSE(late);
}

TEST_F(AnimatorFixture, KeyframeAnimationSpeedPerState) {
  auto* deer = eng::GameObject::Create("deer");
  auto* anim = deer->AddComponent<anim::Animation>();
  anim->AddState(anim::Lift("deer_died", {0, -1, 0}, 1.0f));
  anim->SetSpeed("deer_died", 2.0f);
  // A name without a state is ignored: no state is created, and its speed reads back as 0.
  anim->SetSpeed("unknown", 5.0f);
  EXPECT_FLOAT_EQ(anim->GetSpeed("deer_died"), 2.0f);
  EXPECT_FLOAT_EQ(anim->GetSpeed("unknown"), 0.0f);
  driver.Frames(6);  // starts by itself; 0.3 s at double speed is 0.6 of the state
  EXPECT_TRUE(anim->IsPlaying("deer_died"));
  // Ten frames, 0.5 s at double speed, are exactly the state's 1 s, so it has ended and holds its
  // last pose.
  driver.Frames(4);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(deer->transform().localPosition().y, -1.0f, kEps);
}

TEST_F(AnimatorFixture, KeyframeAnimationAtSpeedZeroStands) {
  auto* deer = eng::GameObject::Create("deer");
  auto* anim = deer->AddComponent<anim::Animation>();
  anim->AddState(anim::Lift("deer_died", {0, -1, 0}, 1.0f));
  anim->SetSpeed("deer_died", 0.0f);
  driver.Frames(10);
  // Speed 0 stops the state's time, not the state: it still counts as playing and never reaches
  // its end.
  EXPECT_TRUE(anim->IsPlaying("deer_died"));
  EXPECT_NEAR(deer->transform().localPosition().y, 0.0f, kEps);
}

}  // namespace
