// Small meshes of the level scene that the mesh library has no builder for: rings lying
// on the board (sockets, indicators, the hint circle), the hint pointer's hand, and the
// board's slab and rim for the later chapters' outlines.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace content {

/// A ring lying flat in the x-z plane around the origin: `radius` to the tube's centre.
gfx::MeshPtr Torus(float radius, float tube, int around = 40, int sides = 10);

/// The triangles of a tube swept round, its vertices laid out as `around` + 1 rings of
/// `sides` + 1 each, ring after ring (the first and last ring, and point, in the same place).
void AddTubeTriangles(gfx::Mesh& m, int around, int sides);

/// A pointing hand with the tip of its finger at the origin, the hand behind it towards -z
/// (the player's side), so a camera above the board sees it whole.
gfx::MeshPtr PointerMesh();

/// A slab whose top at y = 0 is the convex `outline` (x, z points in order round it, the
/// origin inside), its edge bevelled by `bevel` and its sides reaching down to -`thickness`.
gfx::MeshPtr Slab(const std::vector<glm::vec2>& outline, float thickness, float bevel);

/// A band round a slab: its top at y = `height` between `inner` and `outer` (convex
/// outlines, point i of one facing point i of the other), walls down to y = 0 inside and
/// to -`thickness` outside.
gfx::MeshPtr Rim(const std::vector<glm::vec2>& inner, const std::vector<glm::vec2>& outer, float height,
                 float thickness);

}  // namespace content
