// A behaviour attached to a scene object, with the engine's lifecycle calls.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace eng {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Enabling or disabling calls OnEnable/OnDisable when the object is active.
  void SetEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool CompareTag(const std::string& tag) const;

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}

  // Pointer events on this object's collider (press, every frame of the press, release).
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}

  // Trigger notifications; `other` is the other collider component.
  virtual void OnTriggerEnter(Component& other) {}
  virtual void OnTriggerStay(Component& other) {}
  virtual void OnTriggerExit(Component& other) {}

  /// Calls `fn` after `seconds` of scaled time, under `name` for CancelInvoke. Runs even if
  /// the object is deactivated meanwhile; dropped if the component is destroyed.
  void Invoke(const std::string& name, double seconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// Starts a routine owned by this component; its first step runs before this returns.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace eng
