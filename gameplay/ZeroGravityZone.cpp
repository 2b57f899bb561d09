// ZeroGravityZone: lifts rope particles that touch a "zeroGravity" collider.
#include "gameplay/ZeroGravityZone.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/rope/ColliderWorld.h"
#include "platform/rope/Contact.h"
#include "platform/rope/Solver.h"

// Finds the rope solver on its own object and, while enabled, listens to its collision events,
// taking scaled gravity off the velocity of rope particles that touch a "zeroGravity" collider.
// Awake has to find the solver before OnEnable can subscribe; without one the component stays
// idle. OnDisable ends the subscription, whose callback holds this component's pointer.
void ZeroGravityZone::Awake() { solver = gameObject().GetComponent<rope::Solver>(); }

void ZeroGravityZone::OnEnable() {
  if (!solver) return;
  subscription_ = solver->SubscribeCollision(
      [this](rope::Solver& sender, const rope::CollisionEvent& e) { Solver_OnCollision(sender, e); });
}

void ZeroGravityZone::OnDisable() {
  if (solver && subscription_) solver->UnsubscribeCollision(subscription_);
  subscription_ = 0;
}

void ZeroGravityZone::Solver_OnCollision(rope::Solver& sender, const rope::CollisionEvent& e) {
  // With gravity -9.81, scale 2 and a 0.02 s step, delta is -0.3924, so subtracting it adds 0.3924
  // upwards.
  const glm::vec3 delta = sender.gravity() * antiGravityScale * static_cast<float>(eng::Time::deltaTime());
  const auto& handles = rope::ColliderWorld::GetInstance().colliderHandles();
  const std::vector<int>& simplices = sender.simplices();
  std::vector<glm::vec4>& velocities = sender.velocities();
  for (const rope::Contact& contact : e.contacts) {
    if (static_cast<double>(contact.distance) >= kTouchDistance) continue;
    const bool known = contact.bodyB >= 0 && contact.bodyB < static_cast<int>(handles.size());
    phys::Collider* owner = known ? handles[contact.bodyB].Owner() : nullptr;
    eng::Debug::Log("Collider Name  " + (owner ? owner->gameObject().name() : std::string()));
    if (!owner || !owner->gameObject().CompareTag("zeroGravity")) continue;
    if (contact.bodyA < 0 || contact.bodyA >= static_cast<int>(simplices.size())) continue;
    // bodyA indexes simplices, and the entry there is the particle's index in velocities; both are
    // range-checked.
    const int p = simplices[contact.bodyA];
    if (p < 0 || p >= static_cast<int>(velocities.size())) continue;
    velocities[p] -= glm::vec4(delta, 0.0f);
  }
}
