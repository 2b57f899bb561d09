// Retry events: callback identity, removal of the last equal entry, invocation order, and
// subscribe/unsubscribe racing from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ads/Callback.h"
#include "ads/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "tests/support/TestDriver.h"

namespace {

// Each call appends the name and method to a shared log, so a test can check which object was
// called and in what order. The log pointer starts null and must be set before Load or Show runs;
// Make does that.
struct Target : eng::Component {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void Load() { log->push_back(name + ".Load"); }
  void Show() { log->push_back(name + ".Show"); }
};

class RetryEventTest : public ::testing::Test {
 protected:
  Target* Make(const std::string& name) {
    auto* t = eng::GameObject::Create(name)->AddComponent<Target>();
    t->log = &log;
    t->name = name;
    return t;
  }
  test::TestDriver driver;
  std::vector<std::string> log;
};

TEST_F(RetryEventTest, CallbacksAreEqualWhenTheyCallTheSameOperationOnTheSameObject) {
  auto* a = Make("a");
  auto* b = Make("b");
  using ads::Callback;
  EXPECT_EQ(Callback::Bind<&Target::Load>(a), Callback::Bind<&Target::Load>(a));
  EXPECT_FALSE(Callback::Bind<&Target::Load>(a) == Callback::Bind<&Target::Load>(b));
  EXPECT_FALSE(Callback::Bind<&Target::Load>(a) == Callback::Bind<&Target::Show>(a));
  static int calls = 0;
  auto fn = [] { ++calls; };
  // Both callbacks come from the same lambda object, so equality must rest on the function, not on
  // the Callback instance.
  EXPECT_EQ(Callback::Of(fn), Callback::Of(fn));
}

TEST_F(RetryEventTest, UnsubscribeRemovesTheLastEqualEntryAndInvokeKeepsOrder) {
  auto* a = Make("a");
  auto* b = Make("b");
  ads::Event<ads::Callback> e;
  EXPECT_FALSE(e.HasSubscriptions());
  e += ads::Callback::Bind<&Target::Load>(a);
  e += ads::Callback::Bind<&Target::Show>(b);
  e += ads::Callback::Bind<&Target::Load>(a);
  e -= ads::Callback::Bind<&Target::Show>(a);  // not in the list: no change
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Load", "b.Show", "a.Load"}));
  // The list is a.Load, b.Show, a.Load. Taking out the last equal entry leaves a.Load, b.Show;
  // taking out the first would leave b.Show, a.Load, which the next log check would catch.
  e -= ads::Callback::Bind<&Target::Load>(a);
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Load", "b.Show"}));
  e -= ads::Callback::Bind<&Target::Show>(b);
  e -= ads::Callback::Bind<&Target::Load>(a);
  EXPECT_FALSE(e.HasSubscriptions());
}

TEST_F(RetryEventTest, ACallbackWhoseObjectIsDestroyedDoesNothing) {
  auto* a = Make("a");
  ads::Event<ads::Callback> e;
  e += ads::Callback::Bind<&Target::Load>(a);
  eng::Destroy(&a->gameObject());
  driver.Frame();
  e.Invoke();
  EXPECT_TRUE(log.empty());
  // The dead entry is skipped by Invoke, not removed, so it still counts.
  EXPECT_EQ(e.count(), 1u);
}

TEST_F(RetryEventTest, ACallbackMaySubscribeDuringInvokeWhichChangesOnlyTheNextInvoke) {
  ads::Event<ads::Callback> e;
  // Static, so that the lambdas can reach the event and the counter without capturing anything.
  static ads::Event<ads::Callback>* target = nullptr;
  static int calls = 0;
  target = &e;
  // The counter outlives a single run of the test, so it is set back here.
  calls = 0;
  e += ads::Callback::Of([] {
    ++calls;
    *target += ads::Callback::Of([] { ++calls; });
  });
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.count(), 2u);
}

// Four threads subscribe and unsubscribe at once while a fifth invokes: no update is lost.
// Each round leaves the list as it was, and every 40th adds one for good, so the list stays
// short and the threads keep meeting on the same few entries.
TEST_F(RetryEventTest, RacingUpdatesAreNeverLost) {
  ads::Event<ads::Callback> e;
  static std::atomic<int> invoked{0};
  invoked = 0;
  // All writers share one callback, so a thread may remove an entry another one added. Only the
  // total can be checked.
  auto cb = ads::Callback::Of([] { invoked.fetch_add(1, std::memory_order_relaxed); });
  constexpr int kThreads = 4, kRounds = 2000, kKeptEvery = 40;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done) e.Invoke();
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([&] {
      // Two subscribes come before the removals, so an Unsubscribe always finds an entry to take.
      for (int i = 0; i < kRounds; ++i) {
        e.Subscribe(cb);
        e.Subscribe(cb);
        e.Unsubscribe(cb);
        if (i % kKeptEvery != 0) e.Unsubscribe(cb);
      }
    });
  for (auto& w : writers) w.join();
  // Set only after the writers are joined, so the reader keeps invoking for as long as they change
  // the list.
  done = true;
  reader.join();
  // Rounds 0, 40, up to 1960 each keep one entry: 50 per thread, 200 in all. This is exact because
  // kRounds is a multiple of kKeptEvery.
  const size_t kept = kThreads * (kRounds / kKeptEvery);
  EXPECT_EQ(e.count(), kept);
  for (size_t i = 0; i < kept; ++i) e.Unsubscribe(cb);
  EXPECT_FALSE(e.HasSubscriptions());
}

}  // namespace
