// Hooks run in their phase in the documented frame order; services live with the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tests/support/TestDriver.h"

namespace {

TEST(FrameOrder, PhasesRunInOrder) {
  test::TestDriver driver{0.02};
  std::vector<std::string> order;
  struct Rec : eng::Component {
    std::vector<std::string>* out = nullptr;
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override {
      out->push_back("Update");
      Invoke("call", 0.0, [this] { out->push_back("Delayed"); });
    }
    void LateUpdate() override { out->push_back("LateUpdate"); }
  };
  auto& e = driver.engine();
  for (auto [phase, label] : {std::pair{eng::Phase::Input, "Input"},
                              {eng::Phase::FixedStep, "FixedStep"},
                              {eng::Phase::Pointer, "Pointer"},
                              {eng::Phase::Tween, "Tween"},
                              {eng::Phase::MainThread, "MainThread"},
                              {eng::Phase::Render, "Render"},
                              {eng::Phase::EndOfFrame, "EndOfFrame"}})
    e.AddHook(phase, 0, [&order, l = std::string(label)] { order.push_back(l); });
  eng::GameObject::Create("r")->AddComponent<Rec>()->out = &order;
  driver.Frame();
  order.clear();
  driver.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"Input", "FixedUpdate", "FixedStep", "Pointer", "Update", "Delayed",
                                             "LateUpdate", "Tween", "MainThread", "Render", "EndOfFrame"}));
}

TEST(RandomSource, IntegerRangeIsHalfOpenRealRangeInclusive) {
  eng::Random::Seed(42);
  bool saw10 = false, saw24 = false;
  for (int i = 0; i < 5000; ++i) {
    const int v = eng::Random::Range(10, 25);
    ASSERT_GE(v, 10);
    ASSERT_LE(v, 24);
    saw10 |= v == 10;
    saw24 |= v == 24;
    const float f = eng::Random::Range(1.0f, 1.3f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 1.3f);
  }
  EXPECT_TRUE(saw10 && saw24);
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  eng::Random::Seed(7);
  const int a = eng::Random::Range(0, 1000000);
  eng::Random::Seed(7);
  EXPECT_EQ(eng::Random::Range(0, 1000000), a);
}

TEST(OpenUrl, OnlyPlainHttpAddressesAreHandedOn) {
  std::vector<std::string> opened;
  eng::Application::SetUrlOpener([&](const std::string& u) { opened.push_back(u); });
  struct Case {
    const char* url;
    bool ok;
  };
  for (auto c :
       {Case{"https://example.org/privacy", true}, Case{"http://example.org", true}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"https://x.org/a b", false}, Case{"https://x.org/\n--help", false},
        Case{"-https://x.org", false}, Case{"", false}})
    EXPECT_EQ(eng::Application::OpenURL(c.url), c.ok) << c.url;
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "http://example.org"}));
  eng::Application::SetUrlOpener(nullptr);
}

TEST(ApplicationPause, ReachesActiveComponents) {
  test::TestDriver driver;
  struct P : eng::Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
  };
  auto* p = eng::GameObject::Create("p")->AddComponent<P>();
  driver.Frame();
  driver.engine().NotifyApplicationPause(true);
  driver.engine().NotifyApplicationPause(false);
  EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace

// A service may use one made before it while it shuts down (the renderer the window's
// context, the ads overlay the UI), so the later one must go first.
namespace {

std::vector<std::string> gServiceDeaths;
struct FirstService {
  ~FirstService() { gServiceDeaths.push_back("first"); }
};
struct SecondService {
  ~SecondService() { gServiceDeaths.push_back("second"); }
};

TEST(EngineServices, AreDestroyedInReverseOrderOfCreation) {
  gServiceDeaths.clear();
  {
    eng::Engine engine;
    engine.Service<SecondService>();  // made first, though its type sorts after
    engine.Service<FirstService>();
  }
  EXPECT_EQ(gServiceDeaths, (std::vector<std::string>{"first", "second"}));
}

}  // namespace

namespace {

// A hook whose owner is torn down by an earlier hook of the same phase (a store replaced
// by a newer one, its rope stage with it) must not run on the freed owner.
TEST(EngineHooks, AHookRemovedByAnEarlierOneDoesNotRunInThatPass) {
  test::TestDriver driver;
  eng::Engine& engine = driver.engine();
  std::vector<std::string> ran;
  eng::Engine::HookId second = 0;
  engine.AddHook(eng::Phase::Tween, 1, [&] {
    ran.push_back("first");
    engine.RemoveHook(second);
  });
  second = engine.AddHook(eng::Phase::Tween, 2, [&] { ran.push_back("second"); });
  driver.Frame();
  driver.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
