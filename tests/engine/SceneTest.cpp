// Scene loads replace every object not kept across loads, at the end of the frame.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/support/TestDriver.h"

namespace {

// Runs an engine frame by frame through TestDriver to check what a scene load removes, what it
// keeps and when it takes effect, then checks object lookup and transform arithmetic. The fixture
// registers two scenes that each create one object with an update counter, and loads the first, so
// its tests start with "first-object" alive. The counter also shows that a kept component is the
// same one, since a rebuilt one would start again from 0.
struct Counter : eng::Component {
  int updates = 0;
  void Update() override { ++updates; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The position in this list is the build index: "First" is 0 and "Second" is 1.
    driver.engine().SetBuildList({
        {"First", [] { eng::GameObject::Create("first-object")->AddComponent<Counter>(); }},
        {"Second", [] { eng::GameObject::Create("second-object")->AddComponent<Counter>(); }},
    });
    driver.engine().LoadSceneNow(0);
  }
  test::TestDriver driver;
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndSurvivorsKeepState) {
  auto* keeper = eng::GameObject::Create("keeper");
  auto* kept = keeper->AddComponent<Counter>();
  auto* child = eng::GameObject::Create("keeper-child");
  // Only the parent is marked to be kept, so the child can survive the load only through its place
  // under it.
  child->transform().SetParent(&keeper->transform());
  eng::DontDestroyOnLoad(keeper);
  driver.Frames(3);

  struct Loader : eng::Component {
    bool sawFirstInLateUpdate = false;
    void Update() override { eng::SceneManager::LoadScene("Second"); }
    void LateUpdate() override { sawFirstInLateUpdate = eng::Engine::Current().Find("first-object"); }
  };
  auto* loaderObj = eng::GameObject::Create("loader");
  // The load destroys the loader during the next frame; a Ref then tests false, where a raw
  // pointer would dangle.
  eng::Ref<Loader> loader = loaderObj->AddComponent<Loader>();
  driver.Frame();
  EXPECT_FALSE(loader);  // the loader belonged to the old scene
  EXPECT_EQ(driver.engine().activeScene().name, "Second");
  EXPECT_EQ(driver.engine().activeScene().buildIndex, 1);
  EXPECT_EQ(driver.engine().Find("first-object"), nullptr);
  EXPECT_NE(driver.engine().Find("second-object"), nullptr);
  EXPECT_NE(driver.engine().Find("keeper-child"), nullptr);
  // Three frames before the load and the frame that performs it make 4, so the kept object misses
  // no update.
  EXPECT_EQ(kept->updates, 4);
  driver.Frame();
  EXPECT_EQ(kept->updates, 5);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndIgnored) {
  eng::SceneManager::LoadScene("Nowhere");
  // The list has only indices 0 and 1, so 7 is as unknown as the name above.
  eng::SceneManager::LoadScene(7);
  driver.Frame();
  EXPECT_EQ(driver.engine().activeScene().name, "First");
  auto lines = eng::Debug::CapturedTexts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Scene 'Nowhere' is not in the build list"), lines.end());
}

TEST_F(SceneTest, FindFirstObjectOfTypeSkipsInactiveObjects) {
  auto* hidden = eng::GameObject::Create("hidden");
  // This makes a second Counter in the scene, on an inactive object, which the lookup has to pass
  // over.
  hidden->SetActive(false);
  hidden->AddComponent<Counter>();
  auto* found = eng::FindFirstObjectOfType<Counter>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject().name(), "first-object");
}

TEST(Transform, WorldPlacementThroughParentsAndDetach) {
  test::TestDriver driver;
  auto* parent = eng::GameObject::Create("parent");
  parent->transform().SetLocalPosition({1, 2, 3});
  parent->transform().SetLocalScale(2.0f);
  auto* child = eng::GameObject::Create("child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 0, 0});
  // The parent's scale applies before its offset: x is 1 + 2 * 1 = 3, while y and z are the
  // parent's own 2 and 3.
  EXPECT_EQ(child->transform().position(), glm::vec3(3, 2, 3));
  child->transform().SetPosition({0, 0, 0});
  // The inverse of the above: (0 - 1) / 2, (0 - 2) / 2 and (0 - 3) / 2.
  EXPECT_EQ(child->transform().localPosition(), glm::vec3(-0.5f, -1.0f, -1.5f));
  parent->transform().DetachChildren();
  EXPECT_EQ(child->transform().parent(), nullptr);
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_NEAR(glm::length(child->transform().position()), 0.0f, 1e-5f);
  // Detaching keeps the world placement, so the child's local scale of 1 takes in the parent's 2.
  EXPECT_NEAR(child->transform().localScale().x, 2.0f, 1e-5f);
}

}  // namespace
