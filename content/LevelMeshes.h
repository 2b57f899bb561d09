// Small meshes of the level scene that the mesh library has no builder for: rings lying
// on the board (sockets, indicators, the hint circle) and the hint pointer.
#pragma once

#include "platform/render/Mesh.h"

namespace content {

/// A ring lying flat in the x-z plane around the origin: `radius` to the tube's centre.
gfx::MeshPtr Torus(float radius, float tube, int around = 40, int sides = 10);

/// An arrow pointing down with its tip at the origin, leaning back towards -z so a camera
/// in front of the board sees its whole length.
gfx::MeshPtr PointerMesh();

/// A cone upright along y from its base (y = 0, `radius`) to its tip (y = `height`).
gfx::MeshPtr Cone(float radius, float height, int sides = 24);

}  // namespace content
