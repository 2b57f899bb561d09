// One pin variant's colour: when shown, the variant takes its own copy of its materials
// and tints the slot `MatNumber`, which its first child's renderer shares.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"

namespace gfx {
class MeshRenderer;
}

class PinsColor : public eng::Component {
 public:
  glm::vec4 PinColor{1.0f};
  eng::Ref<gfx::MeshRenderer> Mesh;  ///< the variant's mesh
  int32_t MatNumber = 0;             ///< material slot of `Mesh` that takes the colour

  void OnEnable() override;
};
