// The stand-in ads SDK: answers on its worker thread at the unit's latency, scripted
// outcomes, the main-thread executor, the full-screen presentation and the adapter map.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Input.h"
#include "tests/support/TestDriver.h"

namespace {

// The tests step the SDK's clock by hand and compare the events that come back, as text, with an
// exact expected list. The fixture configures the SDK singleton, and the table-driven tests
// configure it again for each row with a driver of their own. The usual order is configure, script
// an outcome, create the ad, attach the recorder, load, then step 0.2 s so that a 100 ms answer is
// in before Show. Events arrive on the worker thread, so they go into a locked recorder or are
// posted to the main-thread executor, which runs them in a later frame.
constexpr const char* kUnit = "ca-app-pub-0000000000000000/1000000001";
constexpr const char* kOther = "ca-app-pub-0000000000000000/1000000002";

// Records events with the thread and the engine frame they came on.
struct Recorder {
  struct Entry {
    std::string what;
    bool onMain;
    long frame;
  };
  std::mutex mutex;
  std::vector<Entry> entries;
  // Taken when the recorder is constructed, so a recorder has to be built on the test's own thread
  // for onMain to mean anything.
  std::thread::id main = std::this_thread::get_id();
  // Callable from either thread: the lock covers the append. It reads the current engine's frame
  // count, so an engine must exist whenever an event can arrive.
  void Note(const std::string& what) {
    std::lock_guard lock(mutex);
    entries.push_back({what, std::this_thread::get_id() == main, eng::Engine::Current().frameCount()});
  }
  // Copies the texts out under the lock, so a comparison works on a snapshot while the worker may
  // still be adding entries.
  std::vector<std::string> Names() {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.what);
    return out;
  }
};

// Attach before LoadAd, or an early answer goes unrecorded. The handlers hold the recorder by
// reference, so it must outlive every event the ad can still raise.
void Watch(adsdk::FullScreenAd& ad, Recorder& rec) {
  ad.OnAdLoaded += [&] { rec.Note("loaded"); };
  ad.OnAdFailedToLoad += [&](const adsdk::AdError& e) { rec.Note("failed: " + e.ToString()); };
  ad.OnAdOpening += [&] { rec.Note("opening"); };
  ad.OnAdClosed += [&] { rec.Note("closed"); };
  ad.OnUserEarnedReward += [&](const adsdk::Reward&) { rec.Note("reward"); };
  ad.OnAdFailedToShow += [&](const adsdk::AdError& e) { rec.Note("failed to show: " + e.ToString()); };
}

class SdkTest : public ::testing::Test {
 protected:
  // The driver and recorder members are constructed before this body runs, so Configure is called
  // with the driver already in place. At 0.02 s a frame, the 100 ms latency is five frames.
  SdkTest() {
    adsdk::NetworkConfig config;
    config.defaults.latencyMs = 100;
    config.initLatencyMs = 50;
    config.rewardSeconds = 2.0;
    adsdk::Sdk::Get().Configure(config);
  }
  adsdk::Sdk& sdk() { return adsdk::Sdk::Get(); }
  test::TestDriver driver{0.02};
  Recorder rec;
};

TEST_F(SdkTest, LoadAnswersOnTheWorkerOnceTheLatencyHasPassed) {
  auto ad = adsdk::InterstitialAd::Create(kUnit);
  Watch(*ad, rec);
  ad->LoadAd(adsdk::AdRequestBuilder().Build());
  driver.Frames(4);  // 0.08 s
  EXPECT_TRUE(rec.Names().empty());
  EXPECT_FALSE(ad->IsLoaded());
  driver.Frame();  // 0.10 s
  // An ASSERT, because the next lines index entries[0], which an empty list does not have.
  ASSERT_EQ(rec.Names(), std::vector<std::string>{"loaded"});
  EXPECT_FALSE(rec.entries[0].onMain);
  // 100 ms at 20 ms a frame is frame 5. The event carries that number and is visible as soon as
  // Frame returns, so the answer belongs to the frame in which it falls due, not to the one after.
  EXPECT_EQ(rec.entries[0].frame, 5);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(SdkTest, ScriptedOutcomesAndUnitBehaviour) {
  struct Case {
    const char* name;
    std::string unit;
    std::optional<adsdk::LoadScript> script;
    double unitFill;
    std::vector<std::string> expected;
    // Far beyond the 5 s each row runs, so a row that keeps this default cannot see a time-out.
    int timeoutMs = 30000;
  };
  // Used on both sides of the limit: 4 s against a 3000 ms time-out gives Timeout, while 4 s
  // against 4000 ms still loads. An answer due exactly at the time-out wins.
  adsdk::LoadScript slow;
  slow.latencySeconds = 4.0;
  const std::vector<Case> cases = {
      {"scripted failure", kUnit, adsdk::LoadScript::Fails("No fill"), 1.0, {"failed: No fill"}},
      {"never answers within the default time-out", kUnit, adsdk::LoadScript::NeverAnswers(), 1.0, {}},
      {"never answers: the unit's time-out ends it",
       kUnit,
       adsdk::LoadScript::NeverAnswers(),
       1.0,
       {"failed: Timeout"},
       2000},
      {"an answer later than the time-out", kUnit, slow, 1.0, {"failed: Timeout"}, 3000},
      {"an answer within the time-out", kUnit, slow, 1.0, {"loaded"}, 4000},
      {"unit without fill uses its error text", kUnit, std::nullopt, 0.0, {"failed: Nothing to show"}},
      {"malformed unit",
       "ca-app-pub-123/4",
       std::nullopt,
       1.0,
       {"failed: Invalid ad unit identifier: ca-app-pub-123/4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDriver local{0.02};
    adsdk::NetworkConfig config;
    config.defaults.latencyMs = 100;
    // Only kUnit gets these settings. The malformed unit runs on the defaults, and its error comes
    // from the identifier itself.
    config.units[kUnit] = {c.unitFill, 100, "Nothing to show", c.timeoutMs};
    adsdk::Sdk::Get().Configure(config);
    // Rows without a script leave the result to the unit's fill: 0.0 fails with the unit's own
    // error text.
    if (c.script) adsdk::Sdk::Get().ScriptNextLoad(c.unit, *c.script);
    Recorder r;
    auto ad = adsdk::InterstitialAd::Create(c.unit);
    Watch(*ad, r);
    ad->LoadAd({});
    local.Seconds(5);
    EXPECT_EQ(r.Names(), c.expected);
    // True just for the row whose whole event list is one "loaded"; failures and silence both
    // leave the ad unloaded.
    EXPECT_EQ(ad->IsLoaded(), c.expected == std::vector<std::string>{"loaded"});
  }
}

TEST_F(SdkTest, ScriptsApplyToTheNextLoadOnlyInOrder) {
  sdk().ScriptNextLoad(kUnit, adsdk::LoadScript::Fails("first"));
  sdk().ScriptNextLoad(kUnit, adsdk::LoadScript::Fails("second"));
  auto ad = adsdk::InterstitialAd::Create(kUnit);
  Watch(*ad, rec);
  // Each load is answered before the next is asked for. The two scripts are used up first in,
  // first out, and the third load falls back to the configured behaviour. The same ad object can
  // load again after a failure.
  for (int i = 0; i < 3; ++i) {
    ad->LoadAd({});
    driver.Seconds(0.2);
  }
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"failed: first", "failed: second", "loaded"}));
  // Requests are logged whatever their outcome, so the two failures count as well.
  EXPECT_EQ(sdk().Loads(), (std::vector<std::string>{kUnit, kUnit, kUnit}));
}

TEST_F(SdkTest, ExecutorRunsQueuedWorkOnTheMainThreadInOrderDuringTheNextFrame) {
  std::vector<int> ran;
  std::thread::id mainId = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread other([&] {
    // The counter is captured by value because the work runs after this loop and its thread have
    // ended; a reference would dangle by then.
    for (int i = 0; i < 5; ++i)
      adsdk::MainThreadExecutor::Post([&, i] {
        allOnMain &= std::this_thread::get_id() == mainId;
        ran.push_back(i);
        if (i == 4) adsdk::MainThreadExecutor::Post([&] { ran.push_back(99); });
      });
  });
  // Joining first fixes the queue at five entries and shows that posting alone runs nothing.
  other.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(adsdk::MainThreadExecutor::pending(), 5u);
  driver.Frame();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));  // queued while draining: next frame
  driver.Frame();
  EXPECT_EQ(ran.back(), 99);
  EXPECT_TRUE(allOnMain);
}

// The list pointer is used unchecked, so it must be set before the first pause or resume reaches
// the component.
struct PauseProbe : eng::Component {
  std::vector<std::string>* out = nullptr;
  void OnApplicationPause(bool paused) override { out->push_back(paused ? "pause" : "resume"); }
};

TEST_F(SdkTest, ShowPausesTheGameAndTheCloseButtonResumesIt) {
  std::vector<std::string> order;
  eng::GameObject::Create("probe")->AddComponent<PauseProbe>()->out = &order;
  auto ad = adsdk::InterstitialAd::Create(kUnit);
  // Posting moves these entries to the main thread, where the probe also writes, so the list needs
  // no lock. It also places them after the pause or resume that belongs to the same step.
  ad->OnAdOpening += [&] { adsdk::MainThreadExecutor::Post([&] { order.push_back("opening"); }); };
  ad->OnAdClosed += [&] { adsdk::MainThreadExecutor::Post([&] { order.push_back("closed"); }); };
  ad->LoadAd({});
  driver.Seconds(0.2);
  ad->Show();
  // Showing uses up the loaded ad; another show would need another load.
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_TRUE(sdk().presentation());
  EXPECT_EQ(sdk().presentation()->unit, kUnit);
  driver.Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"pause", "opening"}));

  // A press outside the close button is taken by the ad and closes nothing.
  eng::Input::Press({10, 10});
  // Down and up both come before the next frame, so this is the shortest press the ad can get.
  eng::Input::Release({10, 10});
  driver.Frames(2);
  EXPECT_TRUE(sdk().presentation());
  // Read from the layout in use, so the press hits the button's centre wherever the creative puts
  // it.
  const auto close = sdk().creativeLayout().close;
  eng::Input::Press({close.x + close.w / 2, close.y + close.h / 2});
  driver.Frame();
  // Checked while the button is still down: the claim is made on the press, before the release
  // closes the ad.
  EXPECT_TRUE(eng::Input::pointerClaimed());
  eng::Input::Release({close.x + close.w / 2, close.y + close.h / 2});
  driver.Frames(2);
  EXPECT_FALSE(sdk().presentation());
  EXPECT_EQ(order, (std::vector<std::string>{"pause", "opening", "resume", "closed"}));
}

TEST_F(SdkTest, RewardedCountdownPaysUnlessClosedEarly) {
  struct Case {
    const char* name;
    double closeAfter;
    adsdk::LoadScript script;
    std::vector<std::string> expected;
  };
  // Three departures from the usual event order: the reward after the close, no closed event at
  // all, and the loaded and closed events sent twice. The reward is not in the duplicate list and
  // so stays single.
  adsdk::LoadScript late;
  late.rewardAfterClose = true;
  adsdk::LoadScript dropped;
  dropped.dropClosed = true;
  adsdk::LoadScript twice;
  twice.duplicate = {adsdk::AdEvent::Loaded, adsdk::AdEvent::Closed};
  const std::vector<Case> cases = {
      {"watched to the end", 3.0, {}, {"loaded", "opening", "reward", "closed"}},
      {"closed early", 1.0, {}, {"loaded", "opening", "closed"}},
      {"reward after close", 3.0, late, {"loaded", "opening", "closed", "reward"}},
      {"closed event dropped", 3.0, dropped, {"loaded", "opening", "reward"}},
      {"duplicate events", 3.0, twice, {"loaded", "loaded", "opening", "reward", "closed", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDriver local{0.02};
    adsdk::NetworkConfig config;
    config.defaults.latencyMs = 100;
    config.rewardSeconds = 2.0;
    adsdk::Sdk::Get().Configure(config);
    adsdk::Sdk::Get().ScriptNextLoad(kUnit, c.script);
    Recorder r;
    auto ad = adsdk::RewardedAd::Create(kUnit);
    Watch(*ad, r);
    ad->LoadAd({});
    local.Seconds(0.2);
    ad->Show();
    local.Seconds(c.closeAfter);
    // With a 2 s countdown, closing after 1 s leaves about 1 s and pays nothing; after 3 s the
    // countdown is over and the reward is due.
    EXPECT_EQ(adsdk::Sdk::Get().rewardSecondsLeft() > 0, c.closeAfter < 2.0);
    EXPECT_TRUE(adsdk::Sdk::Get().CloseFullScreenAd());
    // Gives the events raised by the close time to arrive before the list is compared.
    local.Seconds(0.1);
    EXPECT_EQ(r.Names(), c.expected);
    // Holds for the dropped event too: the ad leaves the screen even when no closed event says so.
    EXPECT_FALSE(adsdk::Sdk::Get().presentation());
  }
}

TEST_F(SdkTest, SecondFamilyHandsOverANewLoadedObject) {
  std::shared_ptr<adsdk::RewardedInterstitialAd> got;
  std::optional<adsdk::AdError> error;
  std::atomic<bool> onWorker{false};
  const auto mainId = std::this_thread::get_id();
  // Success hands over an ad and an empty error. The locals are captured by reference, so the
  // answer has to arrive during the stepping below, before the test returns.
  adsdk::RewardedInterstitialAd::Load(kUnit, {}, [&](auto ad, auto e) {
    got = ad;
    error = e;
    onWorker = std::this_thread::get_id() != mainId;
  });
  // Scripts are kept by unit, so this one leaves the kUnit load already under way alone.
  sdk().ScriptNextLoad(kOther, adsdk::LoadScript::Fails("No fill."));
  std::optional<adsdk::AdError> otherError;
  adsdk::AppOpenAd::Load(kOther, adsdk::ScreenOrientation::Landscape, {}, [&](auto ad, auto e) { otherError = e; });
  driver.Seconds(0.2);
  ASSERT_TRUE(got);
  EXPECT_FALSE(error);
  EXPECT_TRUE(onWorker);
  EXPECT_TRUE(got->IsLoaded());
  ASSERT_TRUE(otherError);
  EXPECT_EQ(otherError->ToString(), "No fill.");
}

TEST_F(SdkTest, AShowWhileAnotherAdIsUpFailsToShow) {
  auto first = adsdk::InterstitialAd::Create(kUnit);
  auto second = adsdk::InterstitialAd::Create(kOther);
  // Only the second ad is watched, so the list also proves that it never opened; the first keeps
  // the screen.
  Watch(*second, rec);
  first->LoadAd({});
  second->LoadAd({});
  driver.Seconds(0.2);
  first->Show();
  second->Show();
  driver.Frames(2);
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"loaded", "failed to show: Another ad is showing."}));
  EXPECT_EQ(sdk().presentation()->unit, kUnit);
}

TEST_F(SdkTest, InitializeReportsTheOwnAdapterFirstUnlessTheNetworkListsIt) {
  struct Case {
    const char* name;
    std::vector<adsdk::AdapterEntry> adapters;
    std::vector<std::string> expected;
  };
  // The lists are compared in order. An own adapter that the network lists keeps its listed place
  // and state, here last with 0, instead of the automatic first entry with 1.
  const std::vector<Case> cases = {
      {"own adapter only", {}, {"adsdk.MobileAds=1"}},
      {"others after it",
       {{"net.A", 0, "Timeout"}, {"net.B", 1, "Ready"}},
       {"adsdk.MobileAds=1", "net.A=0", "net.B=1"}},
      {"own adapter listed",
       {{"net.A", 1, ""}, {adsdk::kOwnAdapterName, 0, "Not ready"}},
       {"net.A=1", "adsdk.MobileAds=0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDriver local{0.02};
    adsdk::NetworkConfig config;
    config.adapters = c.adapters;
    config.initLatencyMs = 50;
    adsdk::Sdk::Get().Configure(config);
    std::vector<std::string> got;
    std::atomic<bool> onWorker{false};
    const auto mainId = std::this_thread::get_id();
    adsdk::MobileAds::Initialize([&](const adsdk::InitializationStatus& s) {
      onWorker = std::this_thread::get_id() != mainId;
      for (auto& [name, status] : s.getAdapterStatusMap())
        got.push_back(name + "=" + std::to_string(status.initializationState));
    });
    local.Seconds(0.1);
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(onWorker);
  }
}

// The error is thrown straight from the call, not passed to the callback, and throwing uses it up.
// Both calls also show that a null callback is accepted.
TEST_F(SdkTest, ScriptedInitializeErrorIsThrownOnce) {
  sdk().ScriptInitializeError("no network stack");
  EXPECT_THROW(adsdk::MobileAds::Initialize(nullptr), adsdk::SdkError);
  EXPECT_NO_THROW(adsdk::MobileAds::Initialize(nullptr));
}

TEST_F(SdkTest, BannerShowsAtItsPositionOnceLoadedAndTapsAreTaken) {
  eng::Screen::SetSize(720, 1280);
  auto banner = adsdk::BannerView::Create(kUnit, adsdk::AdSize::Banner(), adsdk::AdPosition::TopLeft);
  std::vector<std::string> got;
  banner->OnBannerAdLoaded += [&] { got.push_back("loaded"); };
  banner->OnAdClicked += [&] { got.push_back("clicked"); };
  banner->LoadAd({});
  // Hidden while the load is still running: the load completes, but the banner stays off the
  // screen until Show, which needs no second load.
  banner->Hide();
  driver.Seconds(0.2);
  EXPECT_TRUE(banner->loaded());
  EXPECT_FALSE(banner->onScreen());
  banner->Show();
  banner->SetPosition(adsdk::AdPosition::Top);
  EXPECT_TRUE(banner->onScreen());
  // The banner is centred, so x is (720 - 640) / 2 = 40. Y grows upwards, which is why the top
  // edge, y + h, equals the screen height.
  const auto r = adsdk::BannerRect(banner->size(), banner->position(), 720, 1280);
  EXPECT_FLOAT_EQ(r.w, 640.0f);  // 320 dp at 2 px per dp
  EXPECT_FLOAT_EQ(r.y + r.h, 1280.0f);
  EXPECT_FLOAT_EQ(r.x, 40.0f);
  eng::Input::Press({r.x + 5, r.y + 5});
  driver.Frame();
  EXPECT_TRUE(eng::Input::pointerClaimed());
  eng::Input::Release({r.x + 5, r.y + 5});
  driver.Frames(2);
  EXPECT_EQ(got, (std::vector<std::string>{"loaded", "clicked"}));
  EXPECT_EQ(sdk().Banners().size(), 1u);
  // Removes the banner from the SDK's list at once, although the test still holds its pointer.
  banner->Destroy();
  EXPECT_TRUE(sdk().Banners().empty());
}

TEST_F(SdkTest, StoppedSdkDropsPendingWork) {
  auto ad = adsdk::InterstitialAd::Create(kUnit);
  Watch(*ad, rec);
  ad->LoadAd({});
  // Stopped before the 100 ms answer is due. Work posted afterwards is accepted without an error
  // but does not run either, even after 0.3 s.
  sdk().core()->Stop();
  adsdk::MainThreadExecutor::Post([&] { rec.Note("ran"); });
  driver.Seconds(0.3);
  EXPECT_TRUE(rec.Names().empty());
}

}  // namespace
