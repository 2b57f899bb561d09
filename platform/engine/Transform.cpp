/*
 * Places objects in a tree, storing position, rotation and scale relative to the parent. World
 * values are not cached: each query walks up the parent chain, so moving a parent moves its
 * descendants with no update step. Parent and child pointers mirror each other, and SetParent and
 * the destructor change both sides together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace eng {

Transform::~Transform() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Children become roots with their local values unchanged, and their active state is worked out
  // again without the parent.
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->owner_.RefreshHierarchy();
  }
}

// Applies scale, then rotation, then translation. With scale 2, a quarter turn about z and
// position (5,0,0), point (1,0,0) goes to (2,0,0), (0,2,0), (5,2,0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const { return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix(); }

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(glm::vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(glm::quat world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldStays) {
  if (parent == parent_ || parent == this) return;
  // Read before parent_ changes, because all three are computed through the old chain.
  const glm::vec3 pos = position();
  const glm::quat rot = rotation();
  const glm::vec3 scale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.RefreshHierarchy();  // under an inactive parent it is inactive too, with no OnDisable
  if (!worldStays) return;
  SetPosition(pos);
  SetRotation(rot);
  const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
  // Undoes the new parent's scale per axis: world scale 2 under a parent of 4 stores 0.5.
  localScale_ = scale / parentScale;
}

// Each SetParent call removes the child from children_, which is what ends the loop.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace eng
