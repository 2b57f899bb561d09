// A small board scene shared by the render tests and benchmarks: a lit board seen from
// above at an angle, three crossing ropes with pins at their ends, sockets, and a HUD.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace fixture {

struct Scene {
  gfx::Camera* camera = nullptr;
  eng::GameObject* board = nullptr;
  std::vector<gfx::MeshRenderer*> ropes;
  std::vector<eng::GameObject*> pins;
  eng::GameObject* marker = nullptr;  ///< a plain sphere with its own material, for pixel checks
};

/// A smooth rope path through control points, `perSpan` samples between two of them.
std::vector<glm::vec3> RopePath(const std::vector<glm::vec3>& controls, int perSpan);

/// The 3D part only (camera, light, board, sockets, ropes, pins, marker).
Scene BuildBoard();
/// The HUD: a top bar with coins and the level, a restart button, and a play button.
void BuildHud();

}  // namespace fixture
