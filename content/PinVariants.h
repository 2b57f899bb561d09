// The pin skins as scene objects: one variant per catalogue pin (ball, flat cap, star, gem,
// ring), built the same way under a level's heads and under the store's sample pins, so a
// skin looks alike in both places.
#pragma once

#include <vector>

#include "content/StoreData.h"
#include "platform/render/Mesh.h"

namespace eng {
class GameObject;
}

namespace content {

/// Measures of a pin, in the parent's local units.
struct PinSettings {
  float footY = 0.0f;        ///< local y of the needle's foot (where it meets the board)
  float height = 1.0f;       ///< from the foot to the top of the head
  float headRadius = 0.26f;  ///< half the head's width
  float needleRadius = 0.045f;
};

/// The head of a pin skin, centred on the origin and upright along y.
gfx::MeshPtr PinHeadMesh(PinShape shape, float headRadius);

/// Adds one inactive child per pin skin of `catalogue` below `parent`, in item order, and
/// returns them (the list for PinsHandler::AllPins). Each variant carries a PinsColor whose
/// `Mesh` draws the metal needle in slot 0 and the head in slot 1 (`MatNumber` 1); its first
/// child is a collar under the head that shares the head's coloured material.
std::vector<eng::GameObject*> BuildPinVariants(eng::GameObject& parent, const StoreCatalogue& catalogue,
                                               const PinSettings& settings = {});

}  // namespace content
