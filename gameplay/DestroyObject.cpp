// DestroyObject: animation speed, then a delayed destroy.
#include "gameplay/DestroyObject.h"

#include "platform/engine/Engine.h"

void DestroyObject::Start() {
  anim = gameObject().GetComponent<anim::Animation>();
  if (anim) anim->SetSpeed("deer_died", animationSpeed);
  eng::Destroy(&gameObject(), 5.0);
}
