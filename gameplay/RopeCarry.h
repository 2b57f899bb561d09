// How a rope lies while it is carried and when it is laid down: straight along the line
// between its heads, seen from above, level at a given height over its middle, with ramps
// to the heads and its spare length in a loop over each ramp. A carried rope held this way
// above the pins passes over every other head and rope, and dropped from there it falls in
// the vertical plane of that line onto whatever lies below it: where a move leaves a rope
// depends on the sockets of its heads alone, not on the path or the speed of the drag.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace carry {

/// m above the board a carried rope is held at: over the tallest pin (1 m) and a rope lying on one.
inline constexpr float kCarryHeight = 1.35f;

/// From head a to head b, `length` long, as a polyline (not evenly spaced: a rope takes it
/// through rope::AlongPolyline).
std::vector<glm::vec3> LaidPath(glm::vec3 a, glm::vec3 b, float length, float level);

}  // namespace carry
