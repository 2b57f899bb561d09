// Convex shapes in world space: support functions, bounds, overlap, ray casts and closest
// points. Colliders describe themselves as a Shape; the trigger pass and the rope solver ask.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace phys {

/// Every layer (layer masks have bit `1 << layer` set for each layer they take).
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  bool Contains(glm::vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  Bounds Expanded(float by) const { return {min - by, max + by}; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  /// Entry distance of a ray along [0, length], or a negative value when it misses.
  float RayEntry(const Ray& ray, float length) const;
};

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box, Hull };

/// One convex shape in world space. A sphere or capsule is the segment a–b swept by
/// `radius` (a == b for a sphere). A box is centred on `a` with orthonormal `basis` columns
/// as its axes. A hull is a point set owned by its collider, mapped by `basis` and
/// `origin` from local to world space, swept by `radius`.
struct Shape {
  ShapeKind kind = ShapeKind::Sphere;
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;                ///< m
  glm::mat3 basis{1.0f};              ///< box axes (orthonormal) or hull linear map
  glm::vec3 halfExtents{0.0f};        ///< box, m
  glm::vec3 origin{0.0f};             ///< hull: world position of its local origin
  const glm::vec3* points = nullptr;  ///< hull points, local space
  int pointCount = 0;
  glm::vec3 interior{0.0f};  ///< a point well inside (hull: centroid), for MPR

  static Shape Sphere(glm::vec3 centre, float radius);
  static Shape Capsule(glm::vec3 a, glm::vec3 b, float radius);
  static Shape Box(glm::vec3 centre, const glm::mat3& axes, glm::vec3 halfExtents);
  /// `localToWorld` maps the points; `radius` is already in world units.
  static Shape Hull(const glm::vec3* points, int count, const glm::mat4& localToWorld, float radius);

  /// The farthest point of the shape along `dir` (need not be unit length).
  glm::vec3 Support(glm::vec3 dir) const;
  Bounds ComputeBounds() const;
};

/// Where a sphere touches a shape: the gap between the two surfaces (negative when they
/// overlap), the unit normal pointing from the shape towards the sphere, and the closest
/// point on the shape's surface.
struct SurfaceContact {
  float distance = 0.0f;
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 point{0.0f};
};

/// Gap between `shape` and the sphere (centre, radius). Exact for spheres, capsules and
/// boxes; a hull answers only when they overlap (false otherwise).
bool SphereContact(const Shape& shape, glm::vec3 centre, float radius, SurfaceContact& out);

/// Convex overlap: bounding boxes first, then exact tests for sphere and capsule pairs and
/// MPR on the support functions for the rest.
bool Overlap(const Shape& a, const Bounds& boundsA, const Shape& b, const Bounds& boundsB);
/// MPR alone (no bounding-box reject).
bool OverlapMPR(const Shape& a, const Shape& b);

/// First hit of the ray along [0, length]: distance and outward normal. A ray that starts
/// inside the shape hits it at distance 0 with normal -direction.
bool Raycast(const Shape& shape, const Ray& ray, float length, float& distance, glm::vec3& normal);

/// Parameters s, t in [0, 1] of the closest points p0 + s (p1 - p0) and q0 + t (q1 - q0).
template <typename T>
inline void ClosestSegmentParams(const glm::vec<3, T>& p0, const glm::vec<3, T>& p1, const glm::vec<3, T>& q0,
                                 const glm::vec<3, T>& q1, T& s, T& t) {
  const glm::vec<3, T> d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const T a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  constexpr T kTiny = T(1e-12);
  const T zero(0), one(1);
  if (a <= kTiny && e <= kTiny) {
    s = t = zero;
    return;
  }
  if (a <= kTiny) {
    s = zero;
    t = glm::clamp(f / e, zero, one);
    return;
  }
  const T c = glm::dot(d1, r);
  if (e <= kTiny) {
    t = zero;
    s = glm::clamp(-c / a, zero, one);
    return;
  }
  const T b = glm::dot(d1, d2), denom = a * e - b * b;
  s = denom > kTiny ? glm::clamp((b * f - c * e) / denom, zero, one) : zero;
  t = (b * s + f) / e;
  if (t < zero) {
    t = zero;
    s = glm::clamp(-c / a, zero, one);
  } else if (t > one) {
    t = one;
    s = glm::clamp((b - c) / a, zero, one);
  }
}

/// Closest point to `p` on the segment a–b.
inline glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 1e-12f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

}  // namespace phys
