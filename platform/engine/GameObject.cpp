/*
 * Caches whether an object is active in the hierarchy and tells its components when that changes.
 * SetActive works in two passes: RefreshHierarchy settles the flags of the subtree, then
 * PropagateActivation has the engine activate or deactivate components, parents before children.
 * Attach hands a new component to the same engine call, or to EndBuild during a build.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

namespace eng {

GameObject* GameObject::Create(const std::string& name) { return Engine::Current().CreateObject(name); }

GameObject::GameObject(std::string name) : transform_(*this) { name_ = std::move(name); }

GameObject::~GameObject() = default;

void GameObject::RefreshHierarchy() {
  const Transform* parent = transform_.parent();
  // The parent's flag already sums up its ancestors: activeSelf_ true under an inactive parent
  // gives false.
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the subtree below depends on nothing else
  activeInHierarchy_ = now;
  if (engine_) engine_->NoteActive(this, now);
  for (Transform* child : transform_.children()) child->gameObject().RefreshHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  RefreshHierarchy();
  if (wasActive != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

void GameObject::PropagateActivation(bool nowActive) {
  Engine& engine = Engine::Current();
  if (nowActive && engine.building()) return;  // EndBuild wakes the new objects in order
  // The copy keeps components alive and the loop valid if a callback changes the list.
  const auto snapshot = components_;
  for (auto& c : snapshot) {
    if (c->IsDestroyed()) continue;
    if (nowActive) {
      if (!activeInHierarchy()) return;  // a component's OnEnable deactivated us
      engine.ActivateComponent(c.get());
    } else {
      engine.DeactivateComponent(c.get());
    }
  }
  const auto children = transform_.children();
  for (Transform* child : children) {
    GameObject& go = child->gameObject();
    // A child switched off itself was inactive before and stays so, with its subtree.
    if (go.activeSelf_ && !go.IsDestroyed()) go.PropagateActivation(nowActive);
  }
}

void GameObject::Attach(std::shared_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  Engine& engine = Engine::Current();
  if (engine.building()) return engine.NoteBuilt(this);
  if (activeInHierarchy()) engine.ActivateComponent(raw);
}

}  // namespace eng
