// Measures every layout shares: the board, the sockets, the pins and the ropes. The level
// loader checks node positions against the board; the scene and the level checker build
// from the same numbers, so what the checker plans is what the scene holds.
#pragma once

namespace content {

/// Layers of the level scene's colliders.
inline constexpr int kNodeLayer = 8;   ///< node volumes: the only layer a head's node ray sees
inline constexpr int kHeadLayer = 9;   ///< head capsules: what a press picks up
inline constexpr int kZoneLayer = 10;  ///< zero-gravity volumes: reported to the rope solver
inline constexpr int kRopeLayer = 11;  ///< rope objects and their volumes: the solver ignores them

struct LevelGeometry {
  // The board lies in the x-z plane with its top at y = 0; +z points away from the camera.
  float boardHalfWidth = 3.1f;  ///< m, along x
  float boardHalfDepth = 4.1f;  ///< m, along z
  float boardThickness = 0.4f;  ///< m
  float nodeMargin = 0.35f;     ///< m, nodes keep at least this far from the board's edge

  float attachHeight = 0.45f;  ///< m, a node's (and its head's) origin above the board; the rope end hangs here
  float socketRadius = 0.34f;  ///< m, the drawn socket ring
  // A head's capsule and a node's volume together reach 0.7 m: less than half the least
  // spacing of nodes (kMinNodeSpacing), so a head is never inside two node volumes.
  float nodeTriggerRadius = 0.4f;  ///< m, the node's volume that offers itself to a head
  float nodeTriggerHeight = 3.0f;  ///< m, tall, so a head lifted by the drag still enters it

  float pinHeight = 1.0f;      ///< m, from the board to the top of the pin's head
  float headRadius = 0.26f;    ///< m, the pin's head (ball, cap, star, gem or ring)
  float capsuleRadius = 0.3f;  ///< m, the head's touch shape
  float headLiftMax = 0.9f;    ///< m, how far above its node a dragged head may rise (ObjectLimit)

  float ropeRadius = 0.09f;  ///< m, drawn and simulated
  float maxHeadSpan = 5.0f;  ///< m, farthest the two heads of a rope may be apart (the drag limit)

  float BoardMinX() const { return -boardHalfWidth + nodeMargin; }
  float BoardMaxX() const { return boardHalfWidth - nodeMargin; }
  float BoardMinZ() const { return -boardHalfDepth + nodeMargin; }
  float BoardMaxZ() const { return boardHalfDepth - nodeMargin; }
};

/// The one set of measures of the game.
inline const LevelGeometry& Geometry() {
  static const LevelGeometry g;
  return g;
}

}  // namespace content
