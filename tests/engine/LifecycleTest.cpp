// Lifecycle order of components on objects created active or inactive, activated later,
// deactivated, and destroyed at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/TestDriver.h"

namespace {

// Checks when the engine calls component callbacks by letting Recorder components append
// "label.Callback" to g_calls and comparing that list with the expected order. The list is global
// and outlives each test's driver, so the fixture clears it in SetUp, and some tests clear it
// again midway to look at one step alone. Updates are recorded only on request, which keeps the
// number of frames stepped out of the other expected lists.
std::vector<std::string> g_calls;

class Recorder : public eng::Component {
 public:
  // The label goes into the inherited name_, which each callback reads as it runs, so a rename
  // between two callbacks shows in the later record.
  explicit Recorder(std::string label) { name_ = std::move(label); }
  void Awake() override { g_calls.push_back(name_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(name_ + ".Start"); }
  void Update() override {
    if (recordUpdates) g_calls.push_back(name_ + ".Update");
  }
  void OnDisable() override { g_calls.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name_ + ".OnDestroy"); }
  bool recordUpdates = false;
};

// On an active object Awake and OnEnable have already run when AddComponent returns. Setting
// recordUpdates afterwards is early enough because only Update reads it.
Recorder* AddRecorder(eng::GameObject* obj, const std::string& name, bool updates = false) {
  auto* r = obj->AddComponent<Recorder>(name);
  r->recordUpdates = updates;
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  test::TestDriver driver;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
  auto* obj = eng::GameObject::Create("a");
  AddRecorder(obj, "a", true);
  // Both calls happen inside AddComponent, before any frame; Start waits for the first frame and
  // comes once, though two are stepped.
  EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable"}));
  driver.Frame();
  driver.Frame();
  EXPECT_EQ(g_calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto* obj = eng::GameObject::Create("b");
  // Must come before the component is added, or Awake would run at once.
  obj->SetActive(false);
  AddRecorder(obj, "b");
  driver.Frames(3);
  EXPECT_TRUE(g_calls.empty());
  obj->SetActive(true);
  driver.Frame();
  // Going off and on again repeats only OnDisable and OnEnable; Awake and Start are not called a
  // second time.
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"b.Awake", "b.OnEnable", "b.Start", "b.OnDisable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ChildFollowsParentActivationButKeepsItsOwnFlag) {
  auto* parent = eng::GameObject::Create("p");
  auto* child = eng::GameObject::Create("c");
  child->transform().SetParent(&parent->transform());
  child->SetActive(false);
  AddRecorder(child, "c");
  parent->SetActive(false);
  child->SetActive(true);  // still inactive in the hierarchy
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(g_calls.empty());
  // The child's own flag is already true, so the parent alone wakes it. Start is not in the list
  // because no frame is stepped.
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilFieldsAreSet) {
  driver.engine().BeginBuild();
  auto* obj = eng::GameObject::Create("built");
  auto* r = AddRecorder(obj, "x");
  auto* hidden = eng::GameObject::Create("hidden");
  hidden->SetActive(false);
  AddRecorder(hidden, "h");
  EXPECT_TRUE(g_calls.empty());
  // Renamed after being added but before EndBuild: the new name in the records proves that Awake
  // waited for it.
  r->set_name("set-by-builder");
  driver.engine().EndBuild();
  // Nothing from "h" appears, since its object is inactive when the build ends.
  EXPECT_EQ(g_calls, (Calls{"set-by-builder.Awake", "set-by-builder.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrame) {
  struct Killer : eng::Component {
    eng::Ref<eng::GameObject> target;
    bool aliveInLateUpdate = false;
    void Update() override {
      if (target) eng::Destroy(target.get());
    }
    // LateUpdate runs after Update in the same frame, so this records whether the target outlived
    // the Destroy call.
    void LateUpdate() override { aliveInLateUpdate = static_cast<bool>(target); }
  };
  auto* obj = eng::GameObject::Create("d");
  AddRecorder(obj, "d");
  eng::Ref<eng::GameObject> ref = obj;
  auto* killer = eng::GameObject::Create("k")->AddComponent<Killer>();
  killer->target = obj;
  driver.Frame();
  EXPECT_TRUE(killer->aliveInLateUpdate);  // still there for the rest of the frame
  // The Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
  // pointer could not be used.
  EXPECT_FALSE(ref);
  EXPECT_EQ(g_calls, (Calls{"d.Awake", "d.OnEnable", "d.Start", "d.OnDisable", "d.OnDestroy"}));
}

// A scene load ends every tree of the old scene: each object once, tree by tree, a parent's
// components before its children's, hidden ones too; what survives the load keeps its own.
TEST_F(LifecycleTest, SceneLoadEndsEveryTreeOnceInOrder) {
  // LoadSceneNow takes the position in this list: 0 is "Old", 1 is "New".
  driver.engine().SetBuildList({{"Old",
                                 [] {
                                   for (const char* root : {"a", "b"}) {
                                     auto* r = eng::GameObject::Create(root);
                                     AddRecorder(r, root);
                                     for (const char* leaf : {"1", "2"}) {
                                       auto* c = eng::GameObject::Create(std::string(root) + leaf);
                                       c->transform().SetParent(&r->transform(), false);
                                       AddRecorder(c, std::string(root) + leaf);
                                     }
                                   }
                                 }},
                                {"New", [] {}}});
  driver.engine().LoadSceneNow(0);
  // Everything under b gets its OnDisable here, and the clear below drops it. That is why the load
  // records only OnDestroy for b, b1 and b2.
  driver.engine().Find("b")->SetActive(false);
  auto* keeper = eng::GameObject::Create("k");
  AddRecorder(keeper, "k");
  eng::DontDestroyOnLoad(keeper);
  g_calls.clear();
  driver.engine().LoadSceneNow(1);
  EXPECT_EQ(g_calls, (Calls{"a.OnDisable", "a.OnDestroy", "a1.OnDisable", "a1.OnDestroy", "a2.OnDisable",
                            "a2.OnDestroy", "b.OnDestroy", "b1.OnDestroy", "b2.OnDestroy"}));
  EXPECT_EQ(driver.engine().AllObjects(), (std::vector<eng::GameObject*>{keeper}));
  EXPECT_EQ(driver.engine().activeObjects(), (std::vector<eng::GameObject*>{keeper}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
  auto* obj = eng::GameObject::Create("later");
  eng::Ref<eng::GameObject> ref = obj;
  eng::Destroy(obj, 0.5);
  // The checks fall at 0.45 s and 0.55 s, leaving 0.05 s on either side of the 0.5 s delay for the
  // length of a frame.
  driver.Seconds(0.45);
  EXPECT_TRUE(ref);
  driver.Seconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisablingComponentStopsUpdatesNotObject) {
  auto* obj = eng::GameObject::Create("e");
  auto* r = AddRecorder(obj, "e", true);
  driver.Frame();
  r->SetEnabled(false);
  // Drops the records up to and including the disabling, so that anything left would come from the
  // two frames that follow.
  g_calls.clear();
  driver.Frames(2);
  EXPECT_TRUE(g_calls.empty());
  r->SetEnabled(true);
  driver.Frame();
  // Start is absent because it already ran in the first frame; enabling again does not repeat it.
  EXPECT_EQ(g_calls, (Calls{"e.OnEnable", "e.Update"}));
}

}  // namespace
