// The copy: one rope actor per live rope under a solver object of its own, attached to the
// live heads; during a call each head is put where the copy's board has it, and the heads
// of ropes the copy has freed lose their touch shape, as released heads do.
#include "gameplay/MoveTrial.h"

#include "gameplay/ObjectDragger.h"
#include "gameplay/RopeCarry.h"
#include "gameplay/ZeroGravityZone.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Shapes.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/RopeRenderer.h"
#include "platform/rope/Solver.h"

#include <string>

namespace planner {

MoveTrial::MoveTrial(const BoardView& view) : view_(view) {
  if (!view.valid() || !view.ReadPuzzle(board_)) return;
  const rope::Solver* live = nullptr;
  for (int r = 0; r < view.ropeCount() && !live; ++r)
    if (const rope::RopeActor* a = view.Actor(r)) live = a->solver();
  if (!live) return;
  eng::Engine& engine = eng::Engine::Current();
  engine.BeginBuild();
  root_ = eng::GameObject::Create("MoveTrial");
  solver_ = root_->AddComponent<rope::Solver>();
  solver_->settings = live->settings;
  if (const auto* zone = live->gameObject().GetComponent<ZeroGravityZone>())
    root_->AddComponent<ZeroGravityZone>()->antiGravityScale = zone->antiGravityScale;
  ropes_.resize(static_cast<size_t>(view.ropeCount()));
  for (int r = 0; r < view.ropeCount(); ++r) {
    const rope::RopeActor* a = view.Actor(r);
    if (!board_.ropes[static_cast<size_t>(r)].present || !a || !a->solver()) continue;
    if (const auto* look = a->gameObject().GetComponent<rope::RopeRenderer>()) thickness_ = look->thicknessScale;
    Copy& c = ropes_[static_cast<size_t>(r)];
    eng::GameObject* obj = eng::GameObject::Create("MoveTrial.Rope" + std::to_string(r));
    obj->transform().SetParent(&root_->transform(), false);
    c.actor = obj->AddComponent<rope::RopeActor>();
    c.actor->settings = a->settings;
    c.actor->startHead = a->startHead;
    c.actor->endHead = a->endHead;
    c.actor->startOffset = a->startOffset;
    c.actor->endOffset = a->endOffset;
    c.actor->StartAs(a->ParticlePositions());
    c.heads[0] = a->startHead.get();
    c.heads[1] = a->endHead.get();
  }
  engine.EndBuild();
}

MoveTrial::~MoveTrial() {
  if (!root_) return;
  root_->SetActive(false);
  eng::Destroy(root_);
}

// The live heads go where the copy has them, and heads of ropes it freed let go of the
// ropes they would push; all of it is undone before the call returns.
void MoveTrial::Lend() {
  lent_.clear();
  for (int r = 0; r < static_cast<int>(ropes_.size()); ++r)
    for (int h = 0; h < 2; ++h) {
      ObjectDragger* d = view_.Head(r, h);
      if (!d) continue;
      auto* capsule = d->gameObject().GetComponent<phys::CapsuleCollider>();
      lent_.push_back({&d->gameObject(), d->transform().position(), capsule && capsule->enabled()});
      const PuzzleRope& pr = board_.ropes[static_cast<size_t>(r)];
      if (!pr.present) {
        if (capsule) capsule->SetEnabled(false);
        continue;
      }
      d->transform().SetPosition(view_.NodePosition(pr.at[h]));
    }
}

void MoveTrial::GiveBack() {
  for (const Lent& l : lent_) {
    l.head->transform().SetPosition(l.position);
    if (auto* capsule = l.head->GetComponent<phys::CapsuleCollider>()) capsule->SetEnabled(l.colliderOn);
  }
  lent_.clear();
}

const Puzzle& MoveTrial::Play(const Move& m) {
  if (!root_ || m.rope < 0 || m.rope >= static_cast<int>(ropes_.size())) return board_;
  Copy& moved = ropes_[static_cast<size_t>(m.rope)];
  if (!moved.actor || !board_.ropes[static_cast<size_t>(m.rope)].present) return board_;
  board_.ropes[static_cast<size_t>(m.rope)].at[m.head] = m.node;
  Lend();
  const float dt = static_cast<float>(eng::Engine::kFixedDelta);
  // The carried rope arrives held on its line and falls from there, as after a drop.
  glm::vec3 a, b;
  if (moved.actor->StartTarget(a) && moved.actor->EndTarget(b)) {
    moved.actor->Hold(rope::AlongPolyline(carry::LaidPath(a, b, moved.actor->restLength(), carry::kCarryHeight),
                                          moved.actor->particleCount()));
    solver_->Step(dt);
  }
  moved.actor->Release();
  for (float t = 0.0f; t < kFallSeconds; t += dt) solver_->Step(dt);
  for (int r : Free()) {
    board_.ropes[static_cast<size_t>(r)].present = false;
    solver_->RemoveActor(*ropes_[static_cast<size_t>(r)].actor);
  }
  GiveBack();
  return board_;
}

// Each left rope's volume is the hull of its particles swept by its drawn radius.
std::vector<int> MoveTrial::Free() const {
  struct Hull {
    int rope;
    std::vector<glm::vec3> points;
    phys::Shape shape;
    phys::Bounds bounds;
  };
  std::vector<Hull> hulls;
  for (int r = 0; r < static_cast<int>(ropes_.size()); ++r) {
    const rope::RopeActor* a = ropes_[static_cast<size_t>(r)].actor;
    if (!board_.ropes[static_cast<size_t>(r)].present || !a || !a->solver()) continue;
    hulls.push_back({r, a->ParticlePositions(), {}, {}});
  }
  for (Hull& h : hulls) {
    const float radius = ropes_[static_cast<size_t>(h.rope)].actor->settings.radius * thickness_;
    h.shape = phys::Shape::Hull(h.points.data(), static_cast<int>(h.points.size()), glm::mat4(1.0f), radius);
    h.bounds = h.shape.ComputeBounds();
  }
  std::vector<int> free;
  for (size_t i = 0; i < hulls.size(); ++i) {
    bool touches = false;
    for (size_t j = 0; j < hulls.size() && !touches; ++j)
      touches = i != j && phys::Overlap(hulls[i].shape, hulls[i].bounds, hulls[j].shape, hulls[j].bounds);
    if (!touches) free.push_back(hulls[i].rope);
  }
  return free;
}

}  // namespace planner
