// The solver's per-particle motion over whole arrays, four doubles per vector operation.
// Positions and velocities are arrays of xyz triples; each works on its own element, so
// the arrays are taken as flat runs of doubles.
#pragma once

#include <cstddef>

#include <glm/glm.hpp>

namespace rope {

/// For each of `count` particles: `previous` = `x`; where `free` (per coordinate, nonzero
/// for a particle that moves) v = (v + dv) * keep and x += v * h.
void Predict(double* x, double* previous, double* v, const double* free, const glm::dvec3& dv, double keep, double h,
             std::size_t count);
/// v = (x - previous) * inv for each of `count` particles.
void Velocities(const double* x, const double* previous, double* v, double inv, std::size_t count);

}  // namespace rope
