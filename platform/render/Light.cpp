// The directional light's direction and lookup.
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"

namespace gfx {

// Gives a light's unit direction and finds the light to use, where the order of activeObjects()
// decides between several.
glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::main() {
  if (!eng::Engine::HasCurrent()) return nullptr;
  for (eng::GameObject* o : eng::Engine::Current().activeObjects()) {
    if (o->IsDestroyed()) continue;
    if (auto* l = o->GetComponent<Light>(); l && l->enabled()) return l;
  }
  return nullptr;
}

}  // namespace gfx
