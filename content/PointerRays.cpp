// Pointer picking asks for a ray per press; the scenes' main camera gives it.
#include "content/PointerRays.h"

#include "platform/physics/World.h"
#include "platform/render/Camera.h"

namespace content {

void AimPointerRaysThroughMainCamera() {
  phys::SetPointerRaySource([](glm::vec2 screen) {
    phys::Ray ray;
    if (const gfx::Camera* camera = gfx::Camera::main()) {
      const gfx::Ray r = camera->ScreenPointToRay(screen);
      ray.origin = r.origin;
      ray.direction = r.direction;
    }
    return ray;
  });
}

}  // namespace content
