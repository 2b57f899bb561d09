// A freed rope letting go of its nodes, collapsing and leaving the scene; the zero-gravity
// zone lifting rope particles from the solver's contact report.
#include <gtest/gtest.h>

#include "gameplay/ZeroGravityZone.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/rope/ColliderWorld.h"
#include "tests/gameplay/LevelFixture.h"
#include "tests/rope/RopeScenes.h"

namespace {

using level::LevelScene;

int Count(const std::string& text) {
  const auto lines = eng::Debug::CapturedTexts();
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Rope 0 lies alone on nodes 0 and 1; rope 1 runs from node 2 to node 3, a short drag away.
// No volumes are built, so only the handler's own steps are seen.
level::LayoutPlan Pair() {
  level::LayoutPlan plan;
  plan.nodes = {{-1.5f, 0, 0}, {1.5f, 0, 0}, {-1.5f, 0, 2}, {1.5f, 0, 2}};
  plan.ropes = {{0, 1}, {2, 3, {0.9f, 0.6f, 0.0f, 1.0f}}};
  plan.tangle = false;
  return plan;
}

class RopeRelease : public level::SceneTest {
 protected:
  void SetUp() override { Open(Pair()); }
};

TEST_F(RopeRelease, LetsGoOfItsNodesCollapsesOntoOneHeadAndDisappears) {
  level::Rope& rope = scene->ropes[0];
  const glm::vec3 target = rope.b.position();
  rope.handler->OnRopeSeparate();
  EXPECT_FALSE(scene->nodes[0].node->IsOccupied);
  EXPECT_FALSE(scene->nodes[1].node->IsOccupied);
  EXPECT_FALSE(rope.a.dragger->enabled()) << "the first head takes no more input";
  EXPECT_TRUE(rope.b.dragger->enabled()) << "the second head's dragger stays until removal";
  EXPECT_TRUE(scene->gpm->RopeMergeSound->isPlaying()) << "the merge sound plays at the release";
  driver.Frame();
  EXPECT_FALSE(rope.a.dragger->CapCol) << "both head colliders are gone";
  EXPECT_FALSE(rope.b.dragger->CapCol);

  const eng::Ref<eng::GameObject> alive(rope.obj);
  float peak = rope.a.position().y;
  while (alive && level::Now() < 3.0) {
    peak = std::max(peak, rope.a.position().y);
    driver.Frame();
  }
  EXPECT_GT(peak, 5.0f) << "the head jumps high over the board";
  EXPECT_NEAR(glm::distance(rope.a.position(), target), 0.0f, 1e-4f);
  EXPECT_EQ(Count("REmoveFromSolver"), 1);
  EXPECT_EQ(scene->solver->actors().size(), 1u);
  EXPECT_EQ(scene->solver->transform().childCount(), 1);
  EXPECT_FALSE(rope.a.obj->activeSelf());
  EXPECT_FALSE(rope.b.obj->activeSelf());
}

// The nodes of a freed rope take other heads at once. A head that lands on one before the
// rope is removed keeps it: the removal does not free a node someone sits on.
TEST_F(RopeRelease, ANodeFreedByARopeTakesAnotherHeadAndKeepsIt) {
  const eng::Ref<eng::GameObject> freed(scene->ropes[0].obj);
  scene->ropes[0].handler->OnRopeSeparate();
  level::Head& other = scene->ropes[1].b;  // on node 3, node 1 is 2 away
  scene->Drag(other, scene->nodes[1].position(), true, 5);
  ASSERT_TRUE(freed) << "landed before the removal";
  EXPECT_TRUE(scene->nodes[1].node->IsOccupied);
  driver.Seconds(0.5);
  ASSERT_FALSE(freed) << "the freed rope is gone";
  EXPECT_TRUE(scene->nodes[1].node->IsOccupied);
  EXPECT_FALSE(scene->nodes[3].node->IsOccupied);
  EXPECT_NEAR(glm::distance(other.position(), scene->nodes[1].position()), 0.0f, 1e-4f);
}

// --- zero-gravity zone -------------------------------------------------------------------

// One rope of a few particles, a zone collider tagged "zeroGravity" and an untagged one;
// contacts are handed to the zone as the solver's collision event.
class ZeroGravity : public ::testing::Test {
 protected:
  void SetUp() override {
    level::ResetStatics();
    eng::Engine& engine = driver.engine();
    engine.BeginBuild();
    solver = ropescene::MakeSolver();
    zone = solver->gameObject().AddComponent<ZeroGravityZone>();
    tagged = Box("Zone", "zeroGravity", {0, 10, 0});
    plain = Box("Plain", "Untagged", {5, 10, 0});
    engine.EndBuild();
    ropescene::MakeRope(*solver, "rope", {-1, 3, 0}, {1, 3, 0}, 2.0f, 4);
    driver.Frame();  // a frame of 0.02 s gives the event its delta time
    rope::ColliderWorld::GetInstance().Sync();
    eng::Debug::ClearCaptured();
  }
  phys::BoxCollider* Box(const std::string& name, const std::string& tag, glm::vec3 at) {
    auto* obj = eng::GameObject::Create(name);
    obj->set_tag(tag);
    obj->transform().SetPosition(at);
    auto* box = obj->AddComponent<phys::BoxCollider>();
    box->isTrigger = true;
    return box;
  }
  int HandleOf(const phys::Collider* c) const { return rope::ColliderWorld::GetInstance().HandleOf(*c); }
  /// y velocity gained by the particle of simplex `simplex` when `e` is raised.
  float Rise(const rope::CollisionEvent& e, int simplex = 1) {
    const int p = solver->simplices()[simplex];
    const float before = solver->velocities()[p].y;
    solver->RaiseCollision(e);
    return solver->velocities()[p].y - before;
  }
  rope::Contact At(float distance, const phys::Collider* c, int simplex = 1) const {
    rope::Contact contact;
    contact.distance = distance;
    contact.bodyA = simplex;
    contact.bodyB = c ? HandleOf(c) : 999;
    return contact;
  }
  test::TestDriver driver{0.02};
  rope::Solver* solver = nullptr;
  ZeroGravityZone* zone = nullptr;
  phys::BoxCollider* tagged = nullptr;
  phys::BoxCollider* plain = nullptr;
};

// Gravity (0, -9.81, 0), scale 2 and 0.02 s: each qualifying contact adds 0.3924 m/s upwards.
TEST_F(ZeroGravity, EachTouchingContactWithAZoneLiftsItsParticle) {
  struct Case {
    float distance;
    bool zone;
    int contacts;
    float rise;
  };
  const Case cases[] = {
      {0.0099f, true, 1, 0.3924f}, {-0.05f, true, 1, 0.3924f}, {0.01f, true, 1, 0.3924f},  // 0.01f < 0.01
      {0.0101f, true, 1, 0.0f},    {0.0f, false, 1, 0.0f},     {0.0f, true, 2, 0.7848f},
  };
  for (const Case& c : cases) {
    rope::CollisionEvent e;
    for (int i = 0; i < c.contacts; ++i) e.contacts.push_back(At(c.distance, c.zone ? tagged : plain));
    EXPECT_NEAR(Rise(e), c.rise, 1e-5f) << "distance " << c.distance << " zone " << c.zone;
  }
  // x, z and w are left alone.
  const int p = solver->simplices()[1];
  const glm::vec4 before = solver->velocities()[p];
  Rise({{At(0.0f, tagged)}});
  EXPECT_FLOAT_EQ(solver->velocities()[p].x, before.x);
  EXPECT_FLOAT_EQ(solver->velocities()[p].z, before.z);
  EXPECT_FLOAT_EQ(solver->velocities()[p].w, before.w);
}

TEST_F(ZeroGravity, NamesTheColliderOfEveryTouchingContact) {
  Rise({{At(0.0f, tagged), At(0.0f, plain), At(0.0f, nullptr), At(0.5f, tagged)}});
  EXPECT_EQ(eng::Debug::CapturedTexts(),
            (std::vector<std::string>{"Collider Name  Zone", "Collider Name  Plain", "Collider Name  "}));
}

TEST_F(ZeroGravity, AScaleOfOneCancelsGravityAndAnInactiveZoneDoesNothing) {
  zone->antiGravityScale = 1.0f;
  EXPECT_NEAR(Rise({{At(0.0f, tagged)}}), 0.1962f, 1e-5f);
  zone->SetEnabled(false);
  EXPECT_FLOAT_EQ(Rise({{At(0.0f, tagged)}}), 0.0f);
  zone->SetEnabled(true);
  EXPECT_NEAR(Rise({{At(0.0f, tagged)}}), 0.1962f, 1e-5f);
}

TEST_F(ZeroGravity, AContactWithADestroyedZoneChangesNothing) {
  const rope::Contact contact = At(0.0f, tagged);
  eng::Destroy(&tagged->gameObject());
  driver.Frame();
  EXPECT_FLOAT_EQ(Rise({{contact}}), 0.0f);
}

// Through the real simulation: a rope sagging into a zone floats up out of it, while the
// same rope without the zone hangs lower.
TEST(ZeroGravityScene, ARopeSaggingIntoAZoneFloatsAboveTheOneWithout) {
  auto lowest = [](bool withZone) {
    test::TestDriver driver;
    level::ResetStatics();
    eng::Engine& engine = driver.engine();
    engine.BeginBuild();
    rope::Solver* solver = ropescene::MakeSolver();
    solver->gameObject().AddComponent<ZeroGravityZone>()->SetEnabled(withZone);
    auto* zoneObj = eng::GameObject::Create("Zone");
    zoneObj->set_tag("zeroGravity");
    zoneObj->transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* box = zoneObj->AddComponent<phys::BoxCollider>();
    box->isTrigger = true;
    box->size = {1.5f, 2.0f, 1.0f};
    engine.EndBuild();
    auto r = ropescene::MakeRope(*solver, "rope", {-1.5f, 3, 0}, {1.5f, 3, 0}, 6.0f, 30, 0.08f, {0, -1, 0});
    driver.Seconds(2.0);
    float y = 100.0f;
    for (const glm::vec3& p : r.actor->ParticlePositions()) y = std::min(y, p.y);
    return y;
  };
  const float hanging = lowest(false), floating = lowest(true);
  EXPECT_LT(hanging, 1.0f) << "without the zone the rope sags into it";
  EXPECT_GT(floating, hanging + 0.5f);
}

}  // namespace
