// Sets the speed of its object's "deer_died" animation state and destroys the object 5 s
// after its first frame.
#pragma once

#include "platform/anim/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class DestroyObject : public eng::Component {
 public:
  eng::Ref<anim::Animation> anim;  ///< found on the first frame
  float animationSpeed = 0.0f;

  void Start() override;
};
