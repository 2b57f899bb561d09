// Trigger enter / stay / exit after each fixed step: the order within a step, a volume
// switched on while already overlapping, switching off, and who is told.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/World.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr double kDt = 0.02;  // one fixed step per frame

using Log = std::vector<std::string>;

// Writes "<kind> <own object> <other object>" for every trigger message it gets.
class TriggerLog : public eng::Component {
 public:
  Log* log = nullptr;
  void OnTriggerEnter(eng::Component& other) override { Write("enter", other); }
  void OnTriggerStay(eng::Component& other) override { Write("stay", other); }
  void OnTriggerExit(eng::Component& other) override { Write("exit", other); }

 private:
  void Write(const char* kind, eng::Component& other) {
    log->push_back(std::string(kind) + " " + gameObject().name() + " " + other.gameObject().name());
  }
};

struct Scene {
  test::TestDriver driver{kDt};
  Log log;
  std::map<std::string, eng::GameObject*> objects;

  // A named object at `x` with a unit box (or a sphere of radius 0.5), logging what it hears.
  phys::Collider* Add(const std::string& name, float x, bool trigger, bool sphere = false) {
    auto* obj = eng::GameObject::Create(name);
    obj->transform().SetPosition({x, 0, 0});
    phys::Collider* c = sphere ? static_cast<phys::Collider*>(obj->AddComponent<phys::SphereCollider>())
                               : obj->AddComponent<phys::BoxCollider>();
    c->isTrigger = trigger;
    obj->AddComponent<TriggerLog>()->log = &log;
    objects[name] = obj;
    return c;
  }
  void Move(const std::string& name, float x) { objects.at(name)->transform().SetPosition({x, 0, 0}); }
  Log Step() {
    log.clear();
    driver.Frame();
    return log;
  }
};

// A head (solid sphere of radius 0.5) travels along x past node volumes (trigger boxes of
// size 1 at x = 0 and x = 1.8): they touch at 1.0 apart. Within a pair, the collider that
// was switched on first hears first.
struct Move {
  float headX;
  Log expected;  // messages of that step, in order
};

TEST(Triggers, EnterStayExitFollowTheOverlapStepByStep) {
  Scene s;
  s.Add("Node1", 0.0f, true);
  s.Add("Node2", 1.8f, true);
  s.Add("Head", -3.0f, false, true);
  const std::vector<Move> moves{
      {-1.1f, {}},
      {-0.9f, {"enter Node1 Head", "enter Head Node1"}},
      {0.0f, {"stay Node1 Head", "stay Head Node1"}},
      // Straight from one volume into the next within one step: the exit comes first.
      {1.8f, {"exit Node1 Head", "exit Head Node1", "enter Node2 Head", "enter Head Node2"}},
      {0.9f, {"enter Node1 Head", "enter Head Node1", "stay Node2 Head", "stay Head Node2"}},  // in both
      {3.2f, {"exit Node1 Head", "exit Head Node1", "exit Node2 Head", "exit Head Node2"}},
      {5.0f, {}},
  };
  s.Step();
  for (const Move& m : moves) {
    SCOPED_TRACE(m.headX);
    s.Move("Head", m.headX);
    EXPECT_EQ(s.Step(), m.expected);
  }
}

TEST(Triggers, OnlyPairsWithATriggerOnDifferentObjectsAreReported) {
  Scene s;
  s.Add("WallA", 0.0f, false);
  s.Add("WallB", 0.5f, false);  // two solids overlapping: nothing
  auto* obj = s.objects.at("WallA");
  obj->AddComponent<phys::SphereCollider>()->isTrigger = true;  // same object as WallA's box
  // The sphere meets WallB's box; WallB's box was switched on first.
  EXPECT_EQ(s.Step(), (Log{"enter WallB WallA", "enter WallA WallB"}));
}

TEST(Triggers, AVolumeSwitchedOnWhileOverlappingGetsItsEnterAfterTheNextStep) {
  Scene s;
  phys::Collider* volume = s.Add("RopeVolume", 0.0f, true);
  s.Add("OtherRope", 0.3f, false);
  volume->SetEnabled(false);
  EXPECT_EQ(s.Step(), Log{});
  volume->SetEnabled(true);
  EXPECT_EQ(s.log, Log{});  // nothing at the moment it is switched on
  EXPECT_EQ(s.Step(), (Log{"enter OtherRope RopeVolume", "enter RopeVolume OtherRope"}));
  EXPECT_EQ(s.Step(), (Log{"stay OtherRope RopeVolume", "stay RopeVolume OtherRope"}));
}

TEST(Triggers, SwitchingAColliderOffSendsItsExitsAtOnceAndNeverAgain) {
  struct Case {
    const char* name;
    void (*switchOff)(eng::GameObject& volume);
  };
  const Case cases[] = {
      {"disable", [](eng::GameObject& v) { v.GetComponent<phys::BoxCollider>()->SetEnabled(false); }},
      {"deactivate", [](eng::GameObject& v) { v.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.Add("Volume", 0.0f, true);
    s.Add("Head", 0.2f, false, true);
    s.Step();
    s.log.clear();
    c.switchOff(*s.objects.at("Volume"));
    // Only the head is still listening once the volume's object is inactive.
    if (std::string(c.name) == "disable")
      EXPECT_EQ(s.log, (Log{"exit Volume Head", "exit Head Volume"}));
    else
      EXPECT_EQ(s.log, (Log{"exit Head Volume"}));
    EXPECT_EQ(s.Step(), Log{});
  }
}

TEST(Triggers, DestroyingAnObjectEndsItsOverlaps) {
  Scene s;
  s.Add("Volume", 0.0f, true);
  s.Add("Head", 0.2f, false, true);
  s.Step();
  eng::Destroy(s.objects.at("Head"));
  const Log last = s.Step();  // still overlapping in this step; destroyed at its end
  ASSERT_GE(last.size(), 3u);
  EXPECT_EQ(last[0], "stay Volume Head");
  EXPECT_EQ(last[2], "exit Volume Head");
  EXPECT_EQ(s.Step(), Log{});
  EXPECT_EQ(phys::World::Get().colliders().size(), 1u);
}

TEST(Triggers, EveryEnabledComponentOfBothObjectsIsTold) {
  Scene s;
  s.Add("Volume", 0.0f, true);
  s.Add("Head", 0.2f, false, true);
  Log second;
  auto* extra = s.objects.at("Volume")->AddComponent<TriggerLog>();
  extra->log = &second;
  auto* off = s.objects.at("Volume")->AddComponent<TriggerLog>();
  off->log = &second;
  off->SetEnabled(false);
  s.Step();
  EXPECT_EQ(second, (Log{"enter Volume Head"}));
}

}  // namespace
