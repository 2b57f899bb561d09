// What the game reads from the solver: the collision event and its contacts, the collider
// registry behind them, velocities written between steps, and removing a rope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rope/ColliderWorld.h"
#include "tests/rope/RopeScenes.h"
#include "tests/support/TestDriver.h"

namespace {

using ropescene::MakeRope;
using ropescene::MakeSolver;

constexpr double kDt = 0.02;

struct Recorder {
  std::vector<rope::CollisionEvent> events;
  int calls = 0;
  rope::Solver::CollisionHandler Handler() {
    return [this](rope::Solver&, const rope::CollisionEvent& e) {
      ++calls;
      events.push_back(e);
    };
  }
};

phys::Collider* OwnerOf(int handle) { return rope::ColliderWorld::GetInstance().colliderHandles().at(handle).Owner(); }

TEST(RopeContacts, RopeRestingOnTheBoardReportsEveryParticleTouchingIt) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto* board = ropescene::MakeBoard(0.0f);
  MakeRope(*solver, "rope", {-2, 0.08f, 0}, {2, 0.08f, 0}, 4.0f, 20);
  Recorder rec;
  solver->SubscribeCollision(rec.Handler());
  driver.Seconds(1.0);
  const rope::CollisionEvent& last = rec.events.back();
  std::set<int> touching;
  for (const rope::Contact& c : last.contacts) {
    ASSERT_GE(c.bodyA, 0);
    ASSERT_LT(c.bodyA, static_cast<int>(solver->simplices().size()));
    EXPECT_EQ(OwnerOf(c.bodyB), board->GetComponent<phys::BoxCollider>());
    EXPECT_NEAR(c.distance, 0.0f, 0.005f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f);
    touching.insert(solver->simplices()[c.bodyA]);
  }
  EXPECT_EQ(touching.size(), 20u);  // every particle lies on the board
  EXPECT_EQ(rec.calls, 50);         // one event per fixed step
}

// Ropes of different lengths, one hung high above the board: every contact names a
// particle of the rope lying on it, and that particle lies on the board.
TEST(RopeContacts, ContactsNameTheParticlesThatTouch) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  ropescene::MakeBoard(0.0f);
  auto high = MakeRope(*solver, "high", {-2, 4, 1}, {2, 4, 1}, 4.0f, 30);
  auto low = MakeRope(*solver, "low", {-2, 0.08f, 0}, {2, 0.08f, 0}, 4.0f, 13);
  Recorder rec;
  solver->SubscribeCollision(rec.Handler());
  driver.Seconds(1.0);
  const int lowFirst = low.actor->solverIndex(0);
  std::set<int> touching;
  for (const rope::Contact& c : rec.events.back().contacts) {
    const int particle = solver->simplices().at(c.bodyA);
    touching.insert(particle);
    EXPECT_GE(particle, lowFirst);
    EXPECT_LT(particle, lowFirst + 13);
    EXPECT_NEAR(solver->positions().at(particle).y, 0.08f, 0.01f) << "particle " << particle;
  }
  EXPECT_EQ(touching.size(), 13u);
  EXPECT_GT(high.actor->particlePosition(15).y, 2.0f);
}

// A trigger reports the particles inside it and moves none of them: the same rope with and
// without the trigger ends in exactly the same state.
TEST(RopeContacts, TriggerReportsTouchingParticlesWithoutPushingThem) {
  std::uint64_t hash[2];
  for (int withZone = 0; withZone < 2; ++withZone) {
    test::TestDriver driver{kDt};
    rope::Solver* solver = MakeSolver();
    MakeRope(*solver, "rope", {0, 5, 0}, {4, 5, 0}, 5.0f, 30, 0.08f, {0, -1, 0});
    phys::BoxCollider* zone = nullptr;
    if (withZone) {
      auto* obj = eng::GameObject::Create("Zone");
      obj->set_tag("zeroGravity");
      obj->transform().SetPosition({3, 4, 0});  // the right end of the rope
      zone = obj->AddComponent<phys::BoxCollider>();
      zone->size = {2, 4, 2};
      zone->isTrigger = true;
    }
    Recorder rec;
    solver->SubscribeCollision(rec.Handler());
    driver.Seconds(1.0);
    hash[withZone] = solver->StateHash();
    if (!withZone) continue;
    const auto& contacts = rec.events.back().contacts;
    ASSERT_FALSE(contacts.empty());
    for (const rope::Contact& c : contacts) {
      EXPECT_EQ(OwnerOf(c.bodyB), zone);
      EXPECT_LT(c.distance, 0.02f);
      EXPECT_GT(solver->positions()[solver->simplices()[c.bodyA]].x, 2.0f - 0.1f);
    }
  }
  EXPECT_EQ(hash[0], hash[1]);
}

// What a zero-gravity zone does: after each step, particles reported inside get
// 2 g dt added to their velocity. With no damping the net gain is g dt = 0.1962 m/s upwards
// per step, so after 10 steps the particles rise at 1.962 m/s. Step k + 1 starts at k g dt
// and loses g h in each of its n sub-steps (h = dt / n), so it rises
// h sum_j (k g dt - j g h) = g (k dt^2 - n (n + 1) h^2 / 2); ten steps at n = 20:
// y = g (45 dt^2 - 2100 h^2) = 0.15598.
TEST(RopeContacts, VelocitiesWrittenInTheHandlerDriveTheNextStep) {
  test::TestDriver driver{kDt};
  rope::SolverSettings s;
  s.damping = 0.0f;
  rope::Solver* solver = MakeSolver(s);
  auto r = ropescene::MakeFreeRope(*solver, "rope", {0, 0, 0}, {1, 0, 0}, 1.0f, 2);
  auto* zone = eng::GameObject::Create("Zone")->AddComponent<phys::SphereCollider>();
  zone->radius = 100.0f;
  zone->isTrigger = true;
  solver->SubscribeCollision([](rope::Solver& sender, const rope::CollisionEvent& e) {
    const glm::vec3 delta = sender.gravity() * 2.0f * static_cast<float>(eng::Time::deltaTime());
    for (const rope::Contact& c : e.contacts) {
      glm::vec4& v = sender.velocities()[sender.simplices()[c.bodyA]];
      v = glm::vec4(glm::vec3(v) - delta, v.w);
    }
  });
  driver.Frames(10);
  EXPECT_NEAR(solver->velocities()[0].y, 1.962f, 1e-4f);
  EXPECT_NEAR(solver->velocities()[1].y, 1.962f, 1e-4f);
  const double n = s.substeps, h = kDt / n, g = 9.81;
  EXPECT_NEAR(r.actor->particlePosition(0).y, g * (45 * kDt * kDt - 10 * n * (n + 1) / 2 * h * h), 1e-4);
}

TEST(RopeContacts, UnsubscribedHandlersAreNotCalledEvenFromInsideAnotherHandler) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  Recorder first, second;
  int secondId = 0;
  solver->SubscribeCollision([&](rope::Solver& s, const rope::CollisionEvent& e) {
    ++first.calls;
    s.UnsubscribeCollision(secondId);  // the second must not run in this same event
  });
  secondId = solver->SubscribeCollision(second.Handler());
  const int firstId = 1;
  driver.Frames(3);
  EXPECT_EQ(first.calls, 3);
  EXPECT_EQ(second.calls, 0);
  solver->UnsubscribeCollision(firstId);
  driver.Frames(3);
  EXPECT_EQ(first.calls, 3);
}

TEST(RopeContacts, RemovedRopeStopsBeingSimulatedAndTheOthersKeepTheirParticles) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto a = MakeRope(*solver, "a", {0, 5, 0}, {4, 5, 0}, 5.0f, 30);
  auto b = MakeRope(*solver, "b", {0, 5, 2}, {4, 5, 2}, 5.0f, 20);
  driver.Seconds(0.5);
  const std::vector<glm::vec3> bShape = b.actor->ParticlePositions();
  const std::vector<glm::vec3> aShape = a.actor->ParticlePositions();
  EXPECT_TRUE(solver->RemoveActor(*a.actor));
  EXPECT_FALSE(solver->RemoveActor(*a.actor));
  EXPECT_EQ(solver->actors(), (std::vector<rope::RopeActor*>{b.actor}));
  EXPECT_EQ(solver->particleCount(), 20);
  EXPECT_EQ(solver->simplices().size(), 20u);
  EXPECT_EQ(a.actor->solver(), nullptr);
  EXPECT_EQ(b.actor->solverIndex(0), 0);
  EXPECT_EQ(b.actor->ParticlePositions(), bShape);  // moved down the arrays, not disturbed
  driver.Seconds(0.5);
  EXPECT_EQ(a.actor->ParticlePositions(), aShape);  // no longer moves
  solver->AddActor(*a.actor);                       // comes back where it was left
  EXPECT_EQ(a.actor->ParticlePositions(), aShape);
}

// Removing ropes from the collision handler, as the game does when it releases a rope:
// the contacts of that event stay valid while it is delivered.
TEST(RopeContacts, RemovingARopeInsideTheHandlerWaitsForTheEventToFinish) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  ropescene::MakeBoard(0.0f);
  auto a = MakeRope(*solver, "a", {-2, 0.08f, 0}, {2, 0.08f, 0}, 4.0f, 20);
  MakeRope(*solver, "b", {-2, 0.08f, 1}, {2, 0.08f, 1}, 4.0f, 20);
  driver.Seconds(0.5);
  bool removed = false;
  int seenAfterRemoval = 0;
  solver->SubscribeCollision([&](rope::Solver& s, const rope::CollisionEvent& e) {
    if (removed) return;
    removed = true;
    s.RemoveActor(*a.actor);
    for (const rope::Contact& c : e.contacts) {
      ASSERT_LT(s.simplices()[c.bodyA], s.particleCount());
      ++seenAfterRemoval;
    }
  });
  driver.Frame();
  EXPECT_EQ(seenAfterRemoval, 40);
  EXPECT_EQ(solver->particleCount(), 20);
  driver.Frame();
  for (const rope::Contact& c : solver->contacts()) EXPECT_LT(c.bodyA, 20);
}

TEST(RopeContacts, DisablingOrDestroyingTheRopeTakesItOutOfTheSolver) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  auto a = MakeRope(*solver, "a", {0, 5, 0}, {4, 5, 0}, 5.0f, 30);
  auto b = MakeRope(*solver, "b", {0, 5, 2}, {4, 5, 2}, 5.0f, 20);
  a.object->SetActive(false);
  EXPECT_EQ(solver->actors(), (std::vector<rope::RopeActor*>{b.actor}));
  a.object->SetActive(true);
  EXPECT_EQ(solver->actors(), (std::vector<rope::RopeActor*>{b.actor, a.actor}));
  eng::Destroy(b.object);
  driver.Frame();
  EXPECT_EQ(solver->actors(), (std::vector<rope::RopeActor*>{a.actor}));
  EXPECT_EQ(solver->particleCount(), 30);
}

// The registry: a handle per enabled collider, lowest free index reused, owner empty once
// the collider is gone.
TEST(RopeColliderWorld, HandlesFollowCollidersSwitchedOnAndOff) {
  test::TestDriver driver{kDt};
  auto* a = eng::GameObject::Create("a")->AddComponent<phys::SphereCollider>();
  auto* b = eng::GameObject::Create("b")->AddComponent<phys::BoxCollider>();
  auto* c = eng::GameObject::Create("c")->AddComponent<phys::CapsuleCollider>();
  rope::ColliderWorld& world = rope::ColliderWorld::GetInstance();
  world.Sync();
  EXPECT_EQ(world.HandleOf(*a), 0);
  EXPECT_EQ(world.HandleOf(*b), 1);
  EXPECT_EQ(world.HandleOf(*c), 2);
  b->SetEnabled(false);
  world.Sync();
  EXPECT_EQ(world.HandleOf(*b), -1);
  EXPECT_EQ(world.colliderHandles()[1].Owner(), nullptr);
  auto* d = eng::GameObject::Create("d")->AddComponent<phys::SphereCollider>();
  world.Sync();
  EXPECT_EQ(world.HandleOf(*d), 1);
  eng::Destroy(&a->gameObject());
  driver.Frame();
  EXPECT_EQ(world.colliderHandles()[0].Owner(), nullptr);  // even before the next sync
  world.Sync();
  EXPECT_EQ(world.HandleOf(*c), 2);
}

// A head's own collider sits around the end particle; the rope must not fight it. Another
// rope's head is a solid like any other.
TEST(RopeContacts, RopeIgnoresItsOwnHeadsCollidersButNotOthers) {
  test::TestDriver driver{kDt};
  rope::Solver* solver = MakeSolver();
  // Laid as an arch above the post, it falls onto it.
  auto r = MakeRope(*solver, "rope", {0, 5, 0}, {4, 5, 0}, 4.4f, 30, 0.08f, {0, 1, 0});
  for (auto* head : {r.start, r.end}) {
    auto* cap = head->AddComponent<phys::CapsuleCollider>();
    cap->radius = 0.3f;
    cap->height = 1.0f;
  }
  auto* post = eng::GameObject::Create("OtherHead");
  post->transform().SetPosition({2, 4.0f, 0});  // just above where the rope would hang
  post->AddComponent<phys::SphereCollider>()->radius = 0.3f;
  driver.Seconds(1.0);
  EXPECT_LT(ropescene::MaxSegmentStretch(*r.actor), 0.01f);
  EXPECT_GT(r.actor->particlePosition(15).y, 4.0f + 0.3f + 0.08f - 0.01f);  // draped over the post
  for (const rope::Contact& c : solver->contacts())
    EXPECT_EQ(OwnerOf(c.bodyB), post->GetComponent<phys::SphereCollider>());
}

// Upper ropes dropped onto lower ones, then a head dragged fast through the lattice: a pile
// where one contact pushes ropes into the next within a sub-step.
std::vector<std::uint64_t> LatticeHashes(bool skipPairsApart) {
  test::TestDriver driver{kDt};
  rope::SolverSettings settings;
  settings.skipPairsApart = skipPairsApart;
  rope::Solver* solver = MakeSolver(settings);
  const std::vector<ropescene::Rope> ropes = ropescene::MakeLattice(*solver, 8, 30);
  std::vector<std::uint64_t> hashes;
  eng::GameObject* head = ropes.back().end;
  const glm::vec3 from = head->transform().position(), to = from + glm::vec3(-2.5f, 0.0f, -1.5f);
  for (int f = 0; f < 80; ++f) {
    if (f >= 50) head->transform().SetPosition(glm::mix(from, to, std::min(1.0f, static_cast<float>(f - 49) / 8.0f)));
    driver.Frame();
    hashes.push_back(solver->StateHash());
  }
  return hashes;
}

TEST(RopeContacts, SkippingPairsApartMovesTheRopesExactlyAsMeasuringEveryPair) {
  const std::vector<std::uint64_t> skipping = LatticeHashes(true), measuring = LatticeHashes(false);
  ASSERT_EQ(skipping.size(), measuring.size());
  for (size_t f = 0; f < skipping.size(); ++f) ASSERT_EQ(skipping[f], measuring[f]) << "first differs at frame " << f;
}

}  // namespace
