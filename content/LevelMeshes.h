// Small meshes of the level scene that the mesh library has no builder for: rings lying
// on the board (sockets, indicators, the hint circle) and the hint pointer's hand.
#pragma once

#include "platform/render/Mesh.h"

namespace content {

/// A ring lying flat in the x-z plane around the origin: `radius` to the tube's centre.
gfx::MeshPtr Torus(float radius, float tube, int around = 40, int sides = 10);

/// A pointing hand with the tip of its finger at the origin, the hand behind it towards -z
/// (the player's side), so a camera above the board sees it whole.
gfx::MeshPtr PointerMesh();

}  // namespace content
