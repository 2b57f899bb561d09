// The solver's per-particle motion over whole arrays, four doubles per vector operation.
// Positions and velocities are arrays of xyz triples; each coordinate is worked on its own,
// so the arrays are taken as flat runs of doubles.
#pragma once

#include <cstddef>

namespace rope {

/// v = (x - previous) * inv for each of `count` particles.
void Velocities(const double* x, const double* previous, double* v, double inv, std::size_t count);

}  // namespace rope
