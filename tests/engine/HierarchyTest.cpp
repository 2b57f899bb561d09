// Which objects the frame's walks see: the ones active in the hierarchy, in creation order,
// whatever happened to their flags and parents, and no inactive ones however many there are.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/TestDriver.h"

namespace {

std::vector<std::string> g_order;

struct Named : eng::Component {
  std::string tag;
  int updates = 0;
  void Update() override {
    ++updates;
    if (!tag.empty()) g_order.push_back(tag);
  }
};

// Active in the hierarchy as the definition reads: it and every parent are active.
bool ActiveUpTheParents(const eng::GameObject& o) {
  for (const eng::Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

bool Below(const eng::GameObject& o, const eng::GameObject& root) {
  for (const eng::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// Flags, parents and destroys in a seeded random order; after each, every object's
// activeInHierarchy and the engine's active list agree with the parent walk.
TEST(ActiveInHierarchy, StaysTrueToTheParentsThroughFlagsReparentsAndDestroys) {
  test::TestDriver driver;
  std::mt19937 rng(29);
  std::vector<eng::GameObject*> made;
  for (int i = 0; i < 16; ++i) made.push_back(eng::GameObject::Create("o" + std::to_string(i)));
  auto pick = [&]() -> eng::GameObject* {
    const auto live = driver.engine().AllObjects();
    return live[rng() % live.size()];
  };
  for (int step = 0; step < 600; ++step) {
    const unsigned op = rng() % 10;
    eng::GameObject* o = pick();
    if (op < 4) {
      o->SetActive(!o->activeSelf());
    } else if (op < 8) {
      eng::GameObject* p = rng() % 4 == 0 ? nullptr : pick();
      if (!p || !Below(*p, *o)) o->transform().SetParent(p ? &p->transform() : nullptr, rng() % 2 == 0);
    } else if (op == 8) {
      if (driver.engine().AllObjects().size() > 6) eng::Destroy(o);
      driver.Frame();
    } else {
      eng::GameObject* n = eng::GameObject::Create("new" + std::to_string(step));
      if (rng() % 2) n->transform().SetParent(&o->transform(), false);
    }
    std::vector<eng::GameObject*> expected;
    for (eng::GameObject* live : driver.engine().AllObjects()) {
      ASSERT_EQ(live->activeInHierarchy(), ActiveUpTheParents(*live)) << live->name() << " at step " << step;
      if (live->activeInHierarchy()) expected.push_back(live);
    }
    ASSERT_EQ(driver.engine().activeObjects(), expected) << "at step " << step;
  }
}

// Objects run in the order they were made, not in the order they came back or the
// hierarchy they hang in.
TEST(EngineWalk, ObjectsRunInCreationOrderAfterComingBackOrMoving) {
  test::TestDriver driver;
  g_order.clear();
  eng::GameObject* objs[4];
  const char* tags[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) {
    objs[i] = eng::GameObject::Create(tags[i]);
    objs[i]->AddComponent<Named>()->tag = tags[i];
  }
  driver.Frame();
  objs[0]->SetActive(false);
  objs[2]->SetActive(false);
  driver.Frame();
  objs[2]->SetActive(true);
  objs[0]->SetActive(true);
  objs[1]->transform().SetParent(&objs[3]->transform());  // under a later object
  g_order.clear();
  driver.Frame();
  EXPECT_EQ(g_order, (std::vector<std::string>{"a", "b", "c", "d"}));
  objs[3]->SetActive(false);  // takes its new child along
  g_order.clear();
  driver.Frame();
  EXPECT_EQ(g_order, (std::vector<std::string>{"a", "c"}));
  objs[1]->transform().SetParent(nullptr);
  g_order.clear();
  driver.Frame();
  EXPECT_EQ(g_order, (std::vector<std::string>{"a", "b", "c"}));
}

// A frame looks at the same objects with one inactive subtree as with two hundred: a scene
// that holds every layout of the game, all but one hidden, costs what one layout costs.
TEST(EngineWalk, InactiveSubtreesAreNotWalked) {
  auto walkedPerFrame = [](int hiddenTrees) {
    test::TestDriver driver;
    auto* shown = eng::GameObject::Create("shown")->AddComponent<Named>();
    std::vector<Named*> hidden;
    for (int t = 0; t < hiddenTrees; ++t) {
      eng::GameObject* root = eng::GameObject::Create("layout" + std::to_string(t));
      for (int i = 0; i < 20; ++i) {
        eng::GameObject* part = eng::GameObject::Create("part");
        part->transform().SetParent(&root->transform(), false);
        hidden.push_back(part->AddComponent<Named>());
      }
      root->SetActive(false);
    }
    driver.Frames(3);
    const long before = driver.engine().objectsWalked();
    driver.Frames(10);
    EXPECT_EQ(shown->updates, 13);
    for (const Named* n : hidden) EXPECT_EQ(n->updates, 0);
    return (driver.engine().objectsWalked() - before) / 10;
  };
  const long one = walkedPerFrame(1);
  EXPECT_GT(one, 0);
  EXPECT_EQ(walkedPerFrame(200), one);
}

}  // namespace
