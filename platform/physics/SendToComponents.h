// How the physics world and the pointer picker deliver their messages (triggers, presses).
#pragma once

#include "platform/engine/GameObject.h"

namespace phys {

/// Calls `fn` on each active and enabled component of `obj`, over a copy of the list, since
/// a handler may add or remove components.
template <class Fn>
void SendToComponents(eng::GameObject& obj, Fn fn) {
  const auto components = obj.components();
  for (auto& c : components)
    if (c->isActiveAndEnabled()) fn(*c);
}

}  // namespace phys
