/*
 * Keeps the list of switched-on colliders and works out which pairs overlap and what a ray meets.
 * touching_ carries the overlapping pairs from one trigger pass to the next, and comparing it with
 * the new set decides which messages go out. Messages are collected first and sent once that state
 * is up to date, since handlers may switch colliders on or off.
 */
#include "platform/physics/World.h"

#include <algorithm>

#include "platform/physics/SendToComponents.h"

namespace phys {

namespace {

struct Placed {
  Collider* collider;
  Shape shape;
  Bounds bounds;
};

}  // namespace

World::World() {
  eng::Engine& engine = eng::Engine::Current();
  triggerHook_ = engine.AddHook(eng::Phase::FixedStep, kTriggerOrder, [this] { UpdateTriggers(); });
  pickHook_ = engine.AddHook(eng::Phase::Pointer, kPickOrder, [this] { picker_.Update(*this); });
}

World::~World() {
  // The hooks capture this, so they must go before the world does; with no current engine there is
  // nothing to remove them from.
  if (!eng::Engine::HasCurrent()) return;
  eng::Engine& engine = eng::Engine::Current();
  engine.RemoveHook(triggerHook_);
  engine.RemoveHook(pickHook_);
}

void World::Add(Collider& c) {
  if (c.physicsId_ != 0) return;
  // Ids are not reused, so a collider that rejoins can't match a pair from its earlier stay.
  c.physicsId_ = nextId_++;
  colliders_.push_back(&c);
  ++version_;
}

void World::Remove(Collider& c) {
  if (c.physicsId_ == 0) return;
  const std::uint64_t id = c.physicsId_;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.physicsId_ = 0;
  ++version_;
  // Sent after the loop, because a handler may call Remove again and erase from touching_ under
  // the iterator.
  std::vector<PendingEvent> exits;
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.first != id && it->first.second != id) {
      ++it;
      continue;
    }
    exits.push_back({Event::Exit, it->second.a, it->second.b});
    it = touching_.erase(it);
  }
  for (auto& e : exits)
    if (e.a && e.b) Deliver(Event::Exit, *e.a, *e.b);
}

void World::UpdateTriggers() {
  std::vector<Placed> placed;
  placed.reserve(colliders_.size());
  for (Collider* c : colliders_) {
    const Shape s = c->WorldShape();
    placed.push_back({c, s, s.ComputeBounds()});
  }
  std::map<PairKey, Touch> now;
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t j = i + 1; j < placed.size(); ++j) {
      Collider* a = placed[i].collider;
      Collider* b = placed[j].collider;
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject()) continue;
      if (!Overlap(placed[i].shape, placed[i].bounds, placed[j].shape, placed[j].bounds)) continue;
      if (a->physicsId_ > b->physicsId_) std::swap(a, b);
      now.emplace(PairKey{a->physicsId_, b->physicsId_}, Touch{a, b});
    }
  }
  std::vector<PendingEvent> events;
  // If touching_ holds (1, 2) and now holds (1, 3), the events are Exit for (1, 2), then Enter for
  // (1, 3); an unchanged next pass gives Stay for (1, 3).
  for (auto& [key, t] : touching_)
    if (!now.count(key)) events.push_back({Event::Exit, t.a, t.b});
  for (auto& [key, t] : now)
    if (!touching_.count(key)) events.push_back({Event::Enter, t.a, t.b});
  for (auto& [key, t] : now)
    if (touching_.count(key)) events.push_back({Event::Stay, t.a, t.b});
  // Replaced before any handler runs, so a Remove called from one finds the new pairs and sends
  // their exits.
  touching_ = std::move(now);
  for (auto& e : events) {
    // A handler may have switched one of them off; its exit went out then.
    if (!e.a || !e.b) continue;
    // An Exit passes even with a zero id: its pair has already left touching_, so Remove could not
    // have sent it.
    if (e.kind != Event::Exit && (e.a->physicsId_ == 0 || e.b->physicsId_ == 0)) continue;
    Deliver(e.kind, *e.a, *e.b);
  }
}

void World::Deliver(Event kind, Collider& a, Collider& b) {
  auto send = [kind](eng::GameObject& obj, Collider& other) {
    SendToComponents(obj, [&](eng::Component& c) {
      switch (kind) {
        case Event::Enter: c.OnTriggerEnter(other); break;
        case Event::Stay: c.OnTriggerStay(other); break;
        case Event::Exit: c.OnTriggerExit(other); break;
      }
    });
  };
  send(a.gameObject(), b);
  send(b.gameObject(), a);
}

std::vector<RaycastHit> World::RaycastAll(glm::vec3 origin, glm::vec3 direction, float length, std::uint32_t layerMask,
                                          bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  const float len = glm::length(direction);
  if (len <= 0.0f || length < 0.0f) return hits;
  const Ray ray{origin, direction / len};
  for (Collider* c : colliders_) {
    // LayerBit is 0 for a layer outside 0 to 31, so such a collider is skipped even with
    // kAllLayers.
    if (!(layerMask & LayerBit(c->layer())) || (c->isTrigger && !hitTriggers)) continue;
    const Shape shape = c->WorldShape();
    if (shape.ComputeBounds().RayEntry(ray, length) < 0.0f) continue;
    float distance = 0.0f;
    glm::vec3 normal(0.0f);
    if (phys::Raycast(shape, ray, length, distance, normal))
      hits.push_back({c, &c->gameObject(), ray.GetPoint(distance), normal, distance});
  }
  // Hits at equal distance keep the order in which their colliders were switched on.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

bool World::Raycast(glm::vec3 origin, glm::vec3 direction, float length, RaycastHit& hit, std::uint32_t layerMask,
                    bool hitTriggers) const {
  auto hits = RaycastAll(origin, direction, length, layerMask, hitTriggers);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

}  // namespace phys
