// A scene object: name, tag, layer, active flag, transform and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace eng {

class Engine;

class GameObject : public Object {
 public:
  /// Creates an object in the current scene (see Engine::CreateObject).
  static GameObject* Create(const std::string& name = "GameObject");

  explicit GameObject(std::string name);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  /// Kept up to date on SetActive and SetParent, so the per-frame walks pay nothing for it.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs Awake (first time) and OnEnable; deactivation runs OnDisable and stops
  /// the routines of every component below.
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Marks the object to survive scene loads (top-level objects only, as children go with
  /// their root).
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  void Attach(std::shared_ptr<Component> c);
  void PropagateActivation(bool nowActive);
  /// Recomputes activeInHierarchy from the own flag and the parent's, down the subtree
  /// wherever it changed, and tells the engine that lists the active objects.
  void RefreshHierarchy();

  Transform transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool pendingDestroy_ = false;
  int sceneHandle_ = 0;
  Engine* engine_ = nullptr;  // the engine whose active list holds this object, while it lives
  long creation_ = 0;         // the engine's creation count: the walks' order
  std::vector<std::shared_ptr<Component>> components_;
};

/// Activates or deactivates the object `obj` refers to; an empty reference is left alone.
inline void SetShown(const Ref<GameObject>& obj, bool on) {
  if (GameObject* o = obj.get()) o->SetActive(on);
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace eng
