#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

namespace eng {

GameObject* GameObject::Create(const std::string& name) { return Engine::Current().CreateObject(name); }

GameObject::GameObject(std::string name) : transform_(*this) { name_ = std::move(name); }

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
  Engine& engine = Engine::Current();
  if (nowActive && engine.building()) return;  // EndBuild wakes the new objects in order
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
