// Delayed calls and routines under different time scales, and routines stopped by
// deactivation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/TestDriver.h"

namespace {

// Checks when delayed calls, routines and fixed steps run as time is scaled or stopped, and what
// ends them early. The probe notes the unscaled time of each event, so results compare directly
// with real seconds whatever the time scale. The tests advance time only through the driver, which
// makes the frame length the limit on how exactly an event can be placed.
struct Probe : eng::Component {
  std::vector<double> fired;  // unscaled time of each event
  void Mark() { fired.push_back(eng::Time::unscaledTime()); }
};

// A 1 s scaled wait takes 1 / scale real seconds: 2 s at scale 0.5, and no end at scale 0, which
// the table marks with -1.
struct TimeScaleCase {
  double scale;
  double expectAt;  // real seconds after which a 1 s scaled wait ends; <0 = never (within 5 s)
};

class ScaledTimeTest : public ::testing::TestWithParam<TimeScaleCase> {
 protected:
  test::TestDriver driver{0.01};
};

TEST_P(ScaledTimeTest, DelayedCallAndScaledRoutineFollowTimeScale) {
  const auto param = GetParam();
  auto* probe = eng::GameObject::Create("p")->AddComponent<Probe>();
  eng::Time::SetTimeScale(param.scale);
  probe->Invoke("Mark", 1.0, [probe] { probe->Mark(); });
  // The probe is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures live in the lambda object, a temporary that is gone before the routine
  // resumes.
  probe->StartCoroutine([](Probe* p) -> eng::Routine {
    co_await eng::Wait(1.0);
    p->Mark();
  }(probe));
  driver.Seconds(5.0);
  if (param.expectAt < 0) {
    EXPECT_TRUE(probe->fired.empty());
    return;
  }
  // One mark comes from the delayed call and one from the routine, and both must keep the same
  // time.
  ASSERT_EQ(probe->fired.size(), 2u);
  // An event can land one 0.01 s frame late; the extra 0.001 absorbs rounding.
  for (double t : probe->fired) EXPECT_NEAR(t, param.expectAt, 0.011);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledTimeTest,
                         ::testing::Values(TimeScaleCase{1.0, 1.0}, TimeScaleCase{0.5, 2.0}, TimeScaleCase{0.0, -1.0}));

TEST(RealtimeWait, EndsWhileTimeScaleIsZero) {
  test::TestDriver driver{0.01};
  auto* probe = eng::GameObject::Create("p")->AddComponent<Probe>();
  eng::Time::SetTimeScale(0.0);
  probe->StartCoroutine([](Probe* p) -> eng::Routine {
    co_await eng::WaitRealtime(2.0);
    p->Mark();
  }(probe));
  driver.Seconds(3.0);
  ASSERT_EQ(probe->fired.size(), 1u);
  EXPECT_NEAR(probe->fired[0], 2.0, 0.011);
}

TEST(Routine, FirstStepRunsInsideStartCall) {
  test::TestDriver driver;
  auto* probe = eng::GameObject::Create("p")->AddComponent<Probe>();
  probe->StartCoroutine([](Probe* p) -> eng::Routine {
    p->Mark();
    co_await eng::NextFrame();
    p->Mark();
  }(probe));
  // No frame has run yet, so this mark can only come from StartCoroutine itself running the
  // routine up to its first co_await.
  EXPECT_EQ(probe->fired.size(), 1u);
  driver.Frame();
  EXPECT_EQ(probe->fired.size(), 2u);
}

TEST(Routine, StoppedByDeactivationAndNotResumedAfterReactivation) {
  test::TestDriver driver{0.01};
  auto* obj = eng::GameObject::Create("p");
  auto* probe = obj->AddComponent<Probe>();
  probe->StartCoroutine([](Probe* p) -> eng::Routine {
    co_await eng::Wait(1.0);
    p->Mark();
  }(probe));
  driver.Seconds(0.5);
  obj->SetActive(false);
  driver.Seconds(0.2);
  obj->SetActive(true);
  // With the 0.5 s before deactivation this gives 2.5 s of active time, well over the 1 s wait, so
  // a routine that was merely paused would have fired.
  driver.Seconds(2.0);
  EXPECT_TRUE(probe->fired.empty());
}

TEST(Routine, StoppedWhenItsObjectIsDestroyed) {
  test::TestDriver driver{0.01};
  auto* obj = eng::GameObject::Create("p");
  int steps = 0;
  obj->AddComponent<Probe>()->StartCoroutine([](int* n) -> eng::Routine {
    for (;;) {
      ++*n;
      co_await eng::NextFrame();
    }
  }(&steps));
  driver.Frames(3);
  // The destroy does not stop the routine at once; it still gets its step in the coming frame,
  // which is why the total is 5 and not 4.
  eng::Destroy(obj);
  driver.Frames(3);
  EXPECT_EQ(steps, 5);  // first step, 3 frames, and the destroy frame itself; none after
}

TEST(Routine, CanDeactivateItsOwnObject) {
  test::TestDriver driver;
  auto* obj = eng::GameObject::Create("p");
  int after = 0;
  obj->AddComponent<Probe>()->StartCoroutine([](eng::GameObject* o, int* n) -> eng::Routine {
    co_await eng::NextFrame();
    // The stop arrives while the routine itself is running. Whatever follows its next co_await
    // must not run, even though more frames pass.
    o->SetActive(false);
    co_await eng::NextFrame();
    ++*n;
  }(obj, &after));
  driver.Frames(4);
  EXPECT_EQ(after, 0);
}

TEST(DelayedCall, SurvivesDeactivationButNotDestroyAndCancelsByName) {
  test::TestDriver driver{0.01};
  auto* obj = eng::GameObject::Create("p");
  auto* probe = obj->AddComponent<Probe>();
  probe->Invoke("A", 0.5, [probe] { probe->Mark(); });
  probe->Invoke("B", 0.5, [probe] { probe->Mark(); });
  probe->CancelInvoke("B");
  EXPECT_TRUE(probe->IsInvoking("A"));
  EXPECT_FALSE(probe->IsInvoking("B"));
  // Unlike a routine, a pending delayed call still fires on an inactive object, so "A" leaves one
  // mark.
  obj->SetActive(false);
  driver.Seconds(1.0);
  EXPECT_EQ(probe->fired.size(), 1u);

  auto* other = eng::GameObject::Create("q");
  auto* p2 = other->AddComponent<Probe>();
  bool ran = false;
  p2->Invoke("C", 0.2, [&ran] { ran = true; });
  // The object goes away before the 0.2 s are over, and its pending call must go with it.
  eng::Destroy(other);
  driver.Seconds(0.5);
  EXPECT_FALSE(ran);
}

TEST(DelayedCall, ZeroDelayRunsNextFrameNotInALoop) {
  test::TestDriver driver;
  auto* probe = eng::GameObject::Create("p")->AddComponent<Probe>();
  int count = 0;
  // The function passes itself on, so it needs a name and a type of its own, and must outlive the
  // frames below because it is captured by reference.
  std::function<void()> again = [&] {
    ++count;
    probe->Invoke("again", 0.0, again);
  };
  probe->Invoke("again", 0.0, again);
  driver.Frames(3);
  // A call queued from inside a delayed call waits for the next frame, giving one per frame. Run
  // in the same frame, it would never let the frame end.
  EXPECT_EQ(count, 3);
}

TEST(FixedStep, FiftyStepsPerScaledSecond) {
  test::TestDriver driver{1.0 / 60.0};
  struct Counter : eng::Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto* c = eng::GameObject::Create("c")->AddComponent<Counter>();
  driver.Seconds(1.0);
  // Steps are 1/50 s and frames 1/60 s, so they do not line up and the count may be one off at the
  // end.
  EXPECT_NEAR(c->n, 50, 1);
  // Fixed steps use up scaled time, and at scale 0 none accrues.
  eng::Time::SetTimeScale(0.0);
  const int before = c->n;
  driver.Seconds(1.0);
  EXPECT_EQ(c->n, before);
}

}  // namespace
