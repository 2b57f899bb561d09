// Tweens as game code sees them: values at hand-worked points for each kind and ease, an
// exact finish, timing against delayed calls, two tweens on one property, time scale,
// delays, kills and destroyed targets.
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestDriver.h"

namespace {

using tween::Ease;
// Starts tweens on fresh objects under a TestDriver that advances the engine by a fixed step, then
// compares what they left behind with hand-worked numbers. At 0.05 s a frame, a 1 s tween spans 20
// frames, so a frame count turns straight into t. The driver is built first in each test, because
// objects and tweens are created in the engine it steps. This tolerance serves the points along
// the way; plain equality is used where a tween must land precisely on its target.
constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 got, glm::vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// Each case starts one tween on a fresh object at the origin with scale 1, then checks
// the value after a number of 0.05 s frames.
struct ValueCase {
  // Serves as the failure message and as the suffix of the generated test name, so it must be
  // unique and hold only characters googletest accepts there.
  const char* name;
  std::function<tween::Handle(eng::GameObject&)> start;
  // Chosen per case, since a case may check position, scale or local position; each comes back as
  // a vec3 so one comparison fits them all.
  std::function<glm::vec3(eng::GameObject&)> read;
  int frames;
  glm::vec3 expected;
};

glm::vec3 Pos(eng::GameObject& o) { return o.transform().position(); }
glm::vec3 Scale(eng::GameObject& o) { return o.transform().localScale(); }

tween::Handle MoveX(eng::GameObject& o, Ease e) { return tween::DoMove(o.transform(), {10, 0, 0}, 1.0f).SetEase(e); }

class ValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, ValueAtFrame) {
  test::TestDriver driver(0.05);
  auto* obj = eng::GameObject::Create("target");
  // The returned handle is dropped: a tween keeps running without anyone holding it.
  GetParam().start(*obj);
  driver.Frames(GetParam().frames);
  ExpectNear(GetParam().read(*obj), GetParam().expected, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTest,
    ::testing::Values(
        // Move 0 -> 10 over 1 s; at t = 0.2: linear 2, OutQuad 0.2 * 1.8 = 0.36, InQuad 0.04,
        // InOutQuad 2 * 0.04 = 0.08.
        ValueCase{"moveLinear", [](auto& o) { return MoveX(o, Ease::Linear); }, Pos, 4, {2, 0, 0}},
        ValueCase{"moveOutQuad", [](auto& o) { return MoveX(o, Ease::OutQuad); }, Pos, 4, {3.6f, 0, 0}},
        ValueCase{"moveInQuad", [](auto& o) { return MoveX(o, Ease::InQuad); }, Pos, 4, {0.4f, 0, 0}},
        ValueCase{"moveInOutQuad", [](auto& o) { return MoveX(o, Ease::InOutQuad); }, Pos, 4, {0.8f, 0, 0}},
        ValueCase{"moveDefaultIsOutQuad",
                  [](auto& o) {
                    // No SetEase here, so the expected 3.6 is the same as in the OutQuad row: 10 ×
                    // 0.2 × 1.8.
                    return tween::DoMove(o.transform(), {10, 0, 0}, 1.0f);
                  },
                  Pos,
                  4,
                  {3.6f, 0, 0}},
        ValueCase{"moveEnd", [](auto& o) { return MoveX(o, Ease::OutBack); }, Pos, 20, {10, 0, 0}},
        // Scale 1 -> 3 over 2 s, OutQuad at t = 0.5: 1 + 2 * 0.75.
        ValueCase{"scaleHalfway",
                  [](auto& o) { return tween::DoScale(o.transform(), 3.0f, 2.0f); },
                  Scale,
                  20,
                  {2.5f, 2.5f, 2.5f}},
        // Jump to (4, 0, 0), height 2, over 1 s: along the line at constant speed, hop
        // height 2 * 4 f (1 - f) with f the phase within the hop.
        ValueCase{"jumpQuarter",
                  [](auto& o) {
                    // Frame 5 is t = 0.25 and, with one hop, f = 0.25 too: x = 4 × 0.25 = 1 and y
                    // = 2 × 4 × 0.25 × 0.75 = 1.5.
                    return tween::DoJump(o.transform(), {4, 0, 0}, 2.0f, 1, 1.0f);
                  },
                  Pos,
                  5,
                  {1, 1.5f, 0}},
        ValueCase{"jumpTop",
                  [](auto& o) {
                    return tween::DoJump(o.transform(), {4, 0, 0}, 2.0f, 1, 1.0f);
                  },
                  Pos,
                  10,
                  {2, 2, 0}},
        ValueCase{"twoJumpsFirstTop",
                  [](auto& o) {
                    // With two hops each takes half the time, so t = 0.25 is already f = 0.5 of
                    // the first: full height 2, while x has gone only a quarter of the way.
                    return tween::DoJump(o.transform(), {4, 0, 0}, 2.0f, 2, 1.0f);
                  },
                  Pos,
                  5,
                  {1, 2, 0}},
        ValueCase{"twoJumpsLanding",
                  [](auto& o) {
                    // At t = 0.5 the first hop has ended and the second begins, so the height is 0
                    // at the midpoint x = 2.
                    return tween::DoJump(o.transform(), {4, 0, 0}, 2.0f, 2, 1.0f);
                  },
                  Pos,
                  10,
                  {2, 0, 0}},
        ValueCase{"jumpEnd",
                  [](auto& o) {
                    // The target is raised to y = 1 and the hop is 10 high, so any height left
                    // over at the end, 6 frames × 0.05 s = 0.3 s, would show plainly.
                    return tween::DoJump(o.transform(), {4, 1, 0}, 10.0f, 1, 0.3f);
                  },
                  Pos,
                  6,
                  {4, 1, 0}},
        ValueCase{"snappedMove",
                  [](auto& o) {
                    // The last argument turns snapping on: linear at t = 0.25 gives 2.5, which
                    // must come out as the whole number 3.
                    return tween::DoMove(o.transform(), {10, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
                  },
                  Pos,
                  5,
                  {3, 0, 0}},
        ValueCase{"localMoveUnderParent",
                  [](auto& o) {
                    return tween::DoLocalMove(o.transform(), {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
                  },
                  [](auto& o) { return o.transform().localPosition(); },
                  10,
                  {0, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatTween, DrivesAnyValueThroughItsSetter) {
  test::TestDriver driver(0.05);
  auto* owner = eng::GameObject::Create("owner");
  float value = 4.0f;
  // The getter supplies the start value 4, so at t = 0.5 the setter has been given 4 − 4 × 0.75 =
  // 1.
  tween::DoFloat(
      *owner, [&] { return value; }, [&](float v) { value = v; }, 0.0f, 1.0f);
  driver.Frames(10);
  EXPECT_NEAR(value, 1.0f, kEps) << "OutQuad at t = 0.5 covers 0.75 of the way";
  driver.Frames(10);
  EXPECT_EQ(value, 0.0f);
}

// With 1/60 s frames a 0.2 s tween cannot land on a frame boundary by arithmetic alone.
TEST(TweenTiming, EndsExactlyOnTargetInTheFrameADelayedCallOfTheSameLengthRuns) {
  test::TestDriver driver(1.0 / 60.0);
  struct Starter : eng::Component {
    // −1 stands for "not called yet"; the wait below relies on it, as frame counts are never
    // negative.
    long tweenDone = -1, callDone = -1;
    void Start() override {
      // Both clocks are started in the same Start call, so any difference in the finishing frame
      // comes from how the tween and the delayed call count time.
      tween::DoMove(transform(), {0.1f, 0.7f, -0.3f}, 0.2f).OnComplete([this] { tweenDone = eng::Time::frameCount(); });
      Invoke("same", 0.2, [this] { callDone = eng::Time::frameCount(); });
    }
  };
  auto* obj = eng::GameObject::Create("head");
  // Starts well away from the target on every axis, so the exact comparison at the end cannot pass
  // unless the tween wrote its last value.
  obj->transform().SetPosition({3, 3, 3});
  auto* s = obj->AddComponent<Starter>();
  // Runs Start, which makes this frame the one both durations are counted from.
  driver.Frame();
  ASSERT_TRUE(driver.RunUntil([&] { return s->tweenDone >= 0; }, 1.0));
  EXPECT_EQ(s->tweenDone, s->callDone);
  // 0.2 s × 60 = 12 frames after frame 1. Float rounding of 0.2 or of the summed steps must not
  // push the end to a thirteenth.
  EXPECT_EQ(s->tweenDone - 1, 12) << "started in frame 1, 12 frames of 1/60 s";
  EXPECT_EQ(obj->transform().position(), glm::vec3(0.1f, 0.7f, -0.3f));
}

// A move writes the whole position, not just the axes it changes. At 0.25 s the first tween stands
// at (2.5, 0, 0) and the second at (0, 5, 0); the result has x = 0 because the later one
// overwrites it.
TEST(TweenTiming, LaterStartedTweenWritesLastWhileBothRun) {
  test::TestDriver driver(0.05);
  auto* obj = eng::GameObject::Create("image");
  tween::DoMove(obj->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  tween::DoMove(obj->transform(), {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
  driver.Frames(5);
  ExpectNear(obj->transform().position(), {0, 5, 0}, "the second writes last");
  driver.Frames(10);  // the second has ended; the first still runs from its own start
  // At 0.75 s the first is at 10 × 0.75 = 7.5. Its y is 0, not the 10 the second ended on, because
  // it interpolates from the start it took and not from the current position.
  ExpectNear(obj->transform().position(), {7.5f, 0, 0}, "the first carries on");
}

TEST(TweenTiming, TwoScaleTweensStartedTogetherBothRun) {
  test::TestDriver driver(0.05);
  auto* image = eng::GameObject::Create("splash");
  // 0.1 s is two frames, so after three this tween is over while the 2 s one goes on. The end of
  // one must not stop another on the same transform.
  auto fast = tween::DoScale(image->transform(), 3.0f, 0.1f);
  auto slow = tween::DoScale(image->transform(), 1.0f, 2.0f);
  driver.Frames(3);
  EXPECT_FALSE(fast.IsActive());
  EXPECT_TRUE(slow.IsActive());
  driver.Seconds(2.0);
  // The slow tween ends last and its target is 1, so nothing of the fast tween's 3 may remain.
  EXPECT_EQ(image->transform().localScale(), glm::vec3(1.0f));
}

TEST(TweenTiming, ScaledTimeStopsAtTimeScaleZeroUnlessUnscaled) {
  test::TestDriver driver(0.05);
  auto* a = eng::GameObject::Create("a");
  auto* b = eng::GameObject::Create("b");
  tween::DoMove(a->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time; its twin above is left on scaled time.
  tween::DoMove(b->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  driver.engine().SetTimeScale(0.0);
  driver.Frames(10);
  EXPECT_EQ(a->transform().position().x, 0.0f);
  // Ten frames of 0.05 s are 0.5 s of real time, half of the 1 s move, although scaled time stood
  // still.
  EXPECT_NEAR(b->transform().position().x, 0.5f, kEps);
  driver.engine().SetTimeScale(2.0);
  driver.Frames(5);
  // At scale 2 five frames count as 5 × 0.05 × 2 = 0.5 s. The paused tween resumes from zero
  // progress, without catching up on the time spent at scale 0.
  EXPECT_NEAR(a->transform().position().x, 0.5f, kEps);
}

TEST(TweenTiming, DelayHoldsTheStartValue) {
  test::TestDriver driver(0.05);
  auto* obj = eng::GameObject::Create("o");
  // The delay comes on top of the duration: frames 1 to 10 are the wait, and the next 5 cover 0.25
  // s of the 0.5 s move, hence 0.5.
  tween::DoMove(obj->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  driver.Frames(10);
  EXPECT_EQ(obj->transform().position().x, 0.0f);
  driver.Frames(5);
  EXPECT_NEAR(obj->transform().position().x, 0.5f, kEps);
}

TEST(TweenLife, DestroyedTargetKillsTheTweenWithoutCompleting) {
  test::TestDriver driver(0.05);
  auto* obj = eng::GameObject::Create("rope head");
  bool completed = false;
  auto h = tween::DoJump(obj->transform(), {5, 0, 0}, 10.0f, 1, 0.3f).OnComplete([&] { completed = true; });
  driver.Frame();
  eng::Destroy(obj);
  // The jump would need 6 frames in all, so these 10 run well past its natural end and a tween
  // still alive would have called OnComplete.
  driver.Frames(10);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(tween::TweenSystem::Get().running(), 0);
}

TEST(TweenLife, DestroyedComponentKillsItsFloatTween) {
  test::TestDriver driver(0.05);
  auto* obj = eng::GameObject::Create("panel");
  struct Holder : eng::Component {
    float v = 0.0f;
  };
  auto* holder = obj->AddComponent<Holder>();
  int writes = 0;
  // Owned by the component rather than by its object. The getter holds a raw pointer to that
  // component, so the tween must not outlive it.
  tween::DoFloat(
      *holder, [holder] { return holder->v; }, [&writes](float) { ++writes; }, 1.0f, 1.0f);
  driver.Frames(2);
  eng::Destroy(holder);
  driver.Frame();  // the component goes at the end of this frame, after the tween wrote
  // The baseline is taken only after the frame in which the component goes, because the tween may
  // still write during that frame.
  const int before = writes;
  driver.Frames(5);
  EXPECT_EQ(writes, before);
  // Only the component was destroyed; its object is still there to be asked for its transform.
  EXPECT_TRUE(obj->transform().position() == glm::vec3(0.0f));
}

TEST(TweenLife, KillByObjectAndKillWithComplete) {
  test::TestDriver driver(0.05);
  auto* obj = eng::GameObject::Create("o");
  int completions = 0;
  tween::DoMove(obj->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  tween::DoScale(obj->transform(), 2.0f, 1.0f);
  driver.Frames(2);
  // Killing by object finds tweens on its transform whatever property they drive, and returns how
  // many it stopped: the move and the scale.
  EXPECT_EQ(tween::Kill(*obj), 2);
  // Two frames give t = 0.1, so x is held at 0.1 × 1.9 = 0.19: a plain kill neither jumps to the
  // target nor goes back to the start.
  const glm::vec3 held = obj->transform().position();
  driver.Frames(5);
  EXPECT_EQ(obj->transform().position(), held);
  EXPECT_EQ(completions, 0);

  auto h = tween::DoMove(obj->transform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  // Completing on kill writes the target and calls OnComplete before returning, which is why no
  // frame is run before the checks.
  h.Kill(true);
  EXPECT_EQ(obj->transform().position(), glm::vec3(4, 0, 0));
  EXPECT_EQ(completions, 1);
  h.Kill(true);  // a finished tween's handle does nothing
  h.SetEase(Ease::InQuad);
  EXPECT_EQ(completions, 1);
}

TEST(TweenLife, OnCompleteCanChainTheNextTween) {
  test::TestDriver driver(0.05);
  auto* pointer = eng::GameObject::Create("pointer");
  tween::DoScale(pointer->transform(), 1.2f, 0.5f).OnComplete([pointer] {
    // Started from inside the callback, so the system must accept a new tween while it is
    // finishing another.
    tween::DoScale(pointer->transform(), 1.0f, 0.1f).SetEase(Ease::Linear);
  });
  driver.Frames(10);
  // Frame 10 ends the first tween. The chained one does not advance in that frame, so the scale
  // still reads 1.2.
  EXPECT_NEAR(pointer->transform().localScale().x, 1.2f, kEps);
  driver.Frame();
  // The chained tween lasts two frames from 1.2 to 1.0, so its first gives 1.1. That needs the
  // final 1.2 to be written before the callback runs.
  EXPECT_NEAR(pointer->transform().localScale().x, 1.1f, kEps);
  driver.Frame();
  EXPECT_NEAR(pointer->transform().localScale().x, 1.0f, kEps);
}

// Shake, 1 s, strength 0.1, vibrato 5: five equal legs through waypoints at 0.2 s steps,
// each 0.1 × (5 − i) / 5 from the start with fade-out; randomness 0 turns each leg exactly
// back, so waypoint i + 1 is waypoint i reversed and shortened.
struct ShakeCase {
  // Picks the property that is shaken: local scale when set, local position otherwise.
  bool scale;
  bool fadeOut;
  // Zero asks for exact reversals; 90 lets the direction stray, so that case is held to a looser
  // check.
  float randomness;
};

class ShakeTest : public ::testing::TestWithParam<ShakeCase> {};

// Samples the shake every 4 frames, which is 0.2 s or one leg, so each reading falls on a waypoint
// and not between two. Four waypoints are checked, then the fifth leg must bring the object home.
TEST_P(ShakeTest, WaypointsAndExactReturn) {
  const ShakeCase& c = GetParam();
  test::TestDriver driver(0.05);
  eng::Random::Seed(7);
  auto* base = eng::GameObject::Create("base");
  // A start other than zero proves that the shake is added to where the object stood; the readings
  // below subtract it again.
  base->transform().SetLocalPosition({1, 2, 3});
  base->transform().SetLocalScale(2.0f);
  const glm::vec3 start = c.scale ? glm::vec3(2.0f) : glm::vec3(1, 2, 3);
  auto read = [&] { return c.scale ? base->transform().localScale() : base->transform().localPosition(); };
  if (c.scale)
    tween::DoShakeScale(base->transform(), 1.0f, 0.1f, 5, c.randomness, c.fadeOut);
  else
    tween::DoShakePosition(base->transform(), 1.0f, 0.1f, 5, c.randomness, false, c.fadeOut);
  glm::vec3 previous(0.0f);
  for (int i = 1; i <= 4; ++i) {
    driver.Frames(4);
    const glm::vec3 offset = read() - start;
    // With fade-out the lengths are 0.08, 0.06, 0.04 and 0.02; without it each stays at 0.1.
    const float want = c.fadeOut ? 0.1f * (5 - i) / 5.0f : 0.1f;
    EXPECT_NEAR(glm::length(offset), want, kEps) << "waypoint " << i;
    if (i > 1 && c.randomness == 0.0f) {
      // The previous offset is flipped and rescaled to the new length. From waypoint 1 to 2 with
      // fade-out the factor is −0.06 / 0.08 = −0.75.
      ExpectNear(offset, -previous * (want / glm::length(previous)), "reversed");
    } else if (i > 1) {
      // With randomness 90 the new direction may be at most perpendicular to the last, where the
      // dot product is 0; the small margin absorbs rounding.
      EXPECT_LT(glm::dot(offset, previous), 1e-6f) << "turns back";
    }
    previous = offset;
  }
  driver.Frames(4);
  EXPECT_EQ(read(), start) << "ends exactly where it began";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeTest,
                         ::testing::Values(ShakeCase{false, true, 0.0f}, ShakeCase{false, false, 0.0f},
                                           ShakeCase{false, true, 90.0f}, ShakeCase{true, true, 0.0f},
                                           ShakeCase{true, true, 90.0f}));

TEST(Shake, SameSeedSameShake) {
  auto run = [] {
    test::TestDriver driver(0.05);
    // Seeded inside each run and before the shake starts, since the second run would otherwise
    // carry on from where the first left the generator.
    eng::Random::Seed(42);
    auto* o = eng::GameObject::Create("o");
    tween::DoShakePosition(o->transform(), 1.0f, 0.3f, 10, 90.0f);
    // Stops at 0.35 s of 1 s: at the end both runs would be back at the start and would match
    // whatever the seed.
    driver.Frames(7);
    return o->transform().localPosition();
  };
  EXPECT_EQ(run(), run());
}

}  // namespace

namespace {

// A tween with a rate writes a new value only on its ticks, asks a resting loop for the next
// one, and still ends on time on its exact target.
TEST(TweenRate, WritesOnItsTicksOnlyAndEndsOnTime) {
  test::TestDriver driver(1.0 / 60.0);
  auto* obj = eng::GameObject::Create("hand");
  // Ten writes a second on a linear 1 s move put the values 0.1 apart, with six frames to each
  // tick.
  tween::DoLocalMove(obj->transform(), {0, 0, 1}, 1.0f).SetEase(tween::Ease::Linear).SetRate(10.0f);
  driver.Frame();
  std::vector<float> seen;
  // Starts above the limit tested later, so the check passes only if some frame asked for a step
  // that soon.
  double soonest = 1.0;
  for (int i = 0; i < 50; ++i) {
    driver.Frame();
    const double ask = driver.engine().TakeStepWithin();
    // While the tween runs, each frame must leave a request for another step, even when that frame
    // wrote no new value.
    ASSERT_GE(ask, 0.0) << "frame " << i;
    soonest = std::min(soonest, ask);
    const float z = obj->transform().localPosition().z;
    // Keeps a value only when it differs from the last, so a write between ticks would lengthen
    // the list and fail the count.
    if (seen.empty() || seen.back() != z) seen.push_back(z);
  }
  ASSERT_EQ(seen.size(), 9u) << "0, 0.1 … 0.8 in 0.85 s";
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], 0.1f * i, 1e-5f);
  EXPECT_LE(soonest, 1.0 / 60.0 + 1e-9);
  // These bring the total to 59 frames, about 0.983 s, just short of the end; two more pass 1 s.
  driver.Frames(8);
  EXPECT_NE(obj->transform().localPosition().z, 1.0f);
  driver.Frames(2);
  EXPECT_EQ(obj->transform().localPosition().z, 1.0f) << "on its exact target after 1 s";
}

}  // namespace
