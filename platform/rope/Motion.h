// The solver's loops over every particle, as vector code (four particles per operation with
// AVX2, two without). Each gives the same result, bit for bit, as the particle-by-particle
// loop it stands for.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/rope/Points.h"

namespace rope {

/// previous = x; v = (v + dv) * keep and x += v * h, but for the particles in `still`
/// (`scratch` is room for their velocities).
void Predict(Points& x, Points& previous, Points& v, const std::vector<int>& still, const glm::dvec3& dv, double keep,
             double h, std::vector<double>& scratch);
/// v = (x - previous) * inv.
void FindVelocities(const Points& x, const Points& previous, Points& v, double inv);
/// Where w > 0, no particle ends further than `most` from `previous`.
void LimitMoves(Points& x, const Points& previous, const std::vector<double>& w, double most);
/// travel += |x - from| summed over the axes (never less than the distance moved).
void AddTravel(const Points& x, const Points& from, std::vector<double>& travel);

}  // namespace rope
