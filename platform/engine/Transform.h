// Position, rotation and scale of a scene object, with a parent and children.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {

class GameObject;

// Local position, rotation and scale are the stored state. No world matrix or dirty flag is
// cached, so the setters have nothing to invalidate.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // A copy would carry raw parent and child links that the linked transforms know nothing about.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat q) { localRotation_ = q; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) { localScale_ = s; }
  // Same factor on all three axes: 2 gives (2, 2, 2).
  void SetLocalScale(float uniform) { localScale_ = glm::vec3(uniform); }

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 lossyScale() const;

  // The three axes come from the world rotation alone, so scale does not change their length.
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  Transform* parent() const { return parent_; }
  /// Reparents; with worldStays the object keeps its world position, rotation and scale.
  void SetParent(Transform* parent, bool worldStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // at() throws std::out_of_range for a bad index; a negative one converts to a huge unsigned
  // value and throws too.
  Transform* GetChild(int index) const { return children_.at(index); }
  // This is the live list, not a copy: do not add or remove children while looping over it.
  const std::vector<Transform*>& children() const { return children_; }
  /// Every child becomes a top-level object, keeping its world placement.
  void DetachChildren();
  Transform* root();

 private:
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  // GLM's constructor takes w first, so this is the identity rotation.
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace eng
