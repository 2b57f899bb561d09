// Shape queries. Overlaps of anything but sphere and capsule pairs go through libccd's MPR,
// never its GJK: GJK answers "apart" for some shallow overlaps of capsules.
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <ccd/ccd.h>

namespace phys {

namespace {

// Cut-off for squared lengths: a vector up to about 1e-6 long counts as zero and is not divided
// by.
constexpr float kTiny = 1e-12f;
// A ray is tested against a hull as a very thin capsule, which keeps MPR's portal from
// collapsing on a flat shape.
constexpr float kRayThickness = 1e-5f;
constexpr int kRayBisections = 32;

// Offset from a core point to the swept surface along dir, which need not be unit length: (0, 3,
// 4) with radius 2 gives (0, 1.2, 1.6). A near-zero dir gives no offset, so Support then stays on
// the core.
glm::vec3 RadiusAlong(glm::vec3 dir, float radius) {
  const float len2 = glm::dot(dir, dir);
  return len2 > kTiny ? dir * (radius / std::sqrt(len2)) : glm::vec3(0.0f);
}

void ToCcd(glm::vec3 v, ccd_vec3_t* out) {
  out->v[0] = v.x;
  out->v[1] = v.y;
  out->v[2] = v.z;
}

// libccd hands back the untyped pointer it was given, so both arguments of an MPR call must be
// Shape objects.
void CcdSupport(const void* obj, const ccd_vec3_t* dir, ccd_vec3_t* out) {
  const auto* s = static_cast<const Shape*>(obj);
  const glm::vec3 d(static_cast<float>(dir->v[0]), static_cast<float>(dir->v[1]), static_cast<float>(dir->v[2]));
  ToCcd(s->Support(d), out);
}

// MPR starts its portal from this point and needs it inside the shape, which is why each factory
// fills interior.
void CcdCentre(const void* obj, ccd_vec3_t* out) { ToCcd(static_cast<const Shape*>(obj)->interior, out); }

ccd_t MakeCcd() {
  ccd_t ccd;
  // Resets the whole struct, so it has to run before the callbacks and tolerance are set.
  CCD_INIT(&ccd);
  ccd.support1 = CcdSupport;
  ccd.support2 = CcdSupport;
  ccd.center1 = CcdCentre;
  ccd.center2 = CcdCentre;
  ccd.max_iterations = 100;
  ccd.mpr_tolerance = 1e-7;
  return ccd;
}

const ccd_t& Ccd() {
  static const ccd_t ccd = MakeCcd();
  return ccd;
}

bool IsSwept(const Shape& s) { return s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule; }

bool SweptOverlap(const Shape& p, const Shape& q) {
  float s = 0.0f, t = 0.0f;
  ClosestSegmentParams(p.a, p.b, q.a, q.b, s, t);
  const glm::vec3 d = (p.a + (p.b - p.a) * s) - (q.a + (q.b - q.a) * t);
  const float reach = p.radius + q.radius;
  return glm::dot(d, d) <= reach * reach;
}

// Works in the box's frame, where the transpose of the orthonormal basis is its inverse. With half
// extents of 1, a sphere of radius 0.5 at local (3, 0, 0) has d = (2, -1, -1), so gap is 2 and the
// reported distance 1.5.
bool BoxContact(const Shape& box, glm::vec3 p, float radius, SurfaceContact& out) {
  const glm::vec3 q = glm::transpose(box.basis) * (p - box.a);
  const glm::vec3 d = glm::abs(q) - box.halfExtents;
  const glm::vec3 outside = glm::max(d, glm::vec3(0.0f));
  const float outLen = glm::length(outside);
  const glm::vec3 sign(q.x < 0 ? -1.0f : 1.0f, q.y < 0 ? -1.0f : 1.0f, q.z < 0 ? -1.0f : 1.0f);
  glm::vec3 localNormal, localPoint;
  float gap;
  if (outLen > 0.0f) {
    localNormal = outside * sign / outLen;
    localPoint = glm::clamp(q, -box.halfExtents, box.halfExtents);
    gap = outLen;
  } else {
    // Inside: leave through the nearest face.
    int axis = 0;
    // Here each d is minus the depth below that axis's face, so the largest marks the nearest
    // face: q = (0.8, 0.2, 0) with half extents of 1 gives d = (-0.2, -0.8, -1), and the point
    // moves out to x = 1. A tie keeps the earlier axis.
    if (d.y > d[axis]) axis = 1;
    if (d.z > d[axis]) axis = 2;
    localNormal = glm::vec3(0.0f);
    localNormal[axis] = sign[axis];
    localPoint = q;
    localPoint[axis] = sign[axis] * box.halfExtents[axis];
    gap = d[axis];
  }
  out.distance = gap - radius;
  out.normal = box.basis * localNormal;
  out.point = box.a + box.basis * localPoint;
  return true;
}

bool SweptContact(const Shape& s, glm::vec3 p, float radius, SurfaceContact& out) {
  const glm::vec3 c = ClosestOnSegment(s.a, s.b, p);
  const glm::vec3 d = p - c;
  const float len = glm::length(d);
  // A centre on the core line gives no direction, so world up stands in and the normal stays unit
  // length.
  out.normal = len > 1e-7f ? d / len : glm::vec3(0.0f, 1.0f, 0.0f);
  out.distance = len - s.radius - radius;
  out.point = c + out.normal * s.radius;
  return true;
}

bool HullContact(const Shape& hull, glm::vec3 p, float radius, SurfaceContact& out) {
  const Shape sphere = Shape::Sphere(p, radius);
  ccd_real_t depth = 0;
  ccd_vec3_t dir, pos;
  if (ccdMPRPenetration(&hull, &sphere, &Ccd(), &depth, &dir, &pos) != 0) return false;
  out.distance = -static_cast<float>(depth);
  // libccd's direction is the way to move its second object, the sphere, out of the first, so it
  // already points from hull to sphere as SurfaceContact wants.
  out.normal = glm::vec3(dir.v[0], dir.v[1], dir.v[2]);
  const float len = glm::length(out.normal);
  out.normal = len > 1e-7f ? out.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
  out.point = p - out.normal * (radius - static_cast<float>(depth));
  return true;
}

// Smallest t >= 0 where the ray enters the sphere, or -1.
float RaySphere(const Ray& ray, glm::vec3 c, float r) {
  const glm::vec3 m = ray.origin - c;
  // The direction is unit length, so the quadratic's leading term is 1. From 5 m away, straight at
  // a sphere of radius 1, b = -5, cc = 24 and disc = 1, giving t = 4.
  const float b = glm::dot(m, ray.direction), cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f) return 0.0f;
  if (b > 0.0f) return -1.0f;
  const float disc = b * b - cc;
  if (disc < 0.0f) return -1.0f;
  return -b - std::sqrt(disc);
}

// Entry into the infinite cylinder around a–b, kept only where it lies between the ends.
float RayCylinderSide(const Ray& ray, glm::vec3 a, glm::vec3 b, float r) {
  const glm::vec3 axis = b - a;
  const float len2 = glm::dot(axis, axis);
  if (len2 <= kTiny) return -1.0f;
  const glm::vec3 u = axis / std::sqrt(len2);
  const glm::vec3 m = ray.origin - a;
  const glm::vec3 dPerp = ray.direction - u * glm::dot(ray.direction, u);
  const glm::vec3 mPerp = m - u * glm::dot(m, u);
  const float qa = glm::dot(dPerp, dPerp), qb = glm::dot(dPerp, mPerp), qc = glm::dot(mPerp, mPerp) - r * r;
  if (qa <= kTiny) return -1.0f;
  const float disc = qb * qb - qa * qc;
  if (disc < 0.0f) return -1.0f;
  const float t = (-qb - std::sqrt(disc)) / qa;
  // A start inside the infinite cylinder but past an end also lands here; RaySwept then gets the
  // entry from an end sphere.
  if (t < 0.0f) return -1.0f;
  const float along = glm::dot(m + ray.direction * t, u);
  return along >= 0.0f && along * along <= len2 ? t : -1.0f;
}

bool RaySwept(const Shape& s, const Ray& ray, float length, float& distance, glm::vec3& normal) {
  SurfaceContact inside;
  // Handled first, so from here on the origin is outside and the smallest non-negative t of the
  // two end spheres and the side is the true entry.
  SweptContact(s, ray.origin, 0.0f, inside);
  if (inside.distance <= 0.0f) {
    distance = 0.0f;
    normal = -ray.direction;
    return true;
  }
  float best = std::numeric_limits<float>::max();
  for (float t :
       {RaySphere(ray, s.a, s.radius), RaySphere(ray, s.b, s.radius), RayCylinderSide(ray, s.a, s.b, s.radius)})
    if (t >= 0.0f && t < best) best = t;
  if (best > length) return false;
  distance = best;
  const glm::vec3 p = ray.GetPoint(best);
  const glm::vec3 n = p - ClosestOnSegment(s.a, s.b, p);
  normal = glm::length(n) > 1e-7f ? glm::normalize(n) : -ray.direction;
  return true;
}

bool RayBox(const Shape& box, const Ray& ray, float length, float& distance, glm::vec3& normal) {
  const glm::mat3 toLocal = glm::transpose(box.basis);
  const glm::vec3 o = toLocal * (ray.origin - box.a), d = toLocal * ray.direction;
  // Slab test: [tMin, tMax] is the stretch of the ray inside the slabs looked at so far. With half
  // extent 1, o.x = -3 and d.x = 1 give t1 = 2 and t2 = 4, so the ray enters at 2 with local
  // normal -x.
  float tMin = 0.0f, tMax = length;
  int hitAxis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(o[i]) > box.halfExtents[i]) return false;
      continue;
    }
    float t1 = (-box.halfExtents[i] - o[i]) / d[i], t2 = (box.halfExtents[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tMin) {
      tMin = t1;
      hitAxis = i;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  distance = tMin;
  if (hitAxis < 0) {
    normal = -ray.direction;  // started inside
  } else {
    glm::vec3 n(0.0f);
    n[hitAxis] = d[hitAxis] > 0.0f ? -1.0f : 1.0f;
    normal = box.basis * n;
  }
  return true;
}

bool RayHull(const Shape& hull, const Ray& ray, float length, float& distance, glm::vec3& normal) {
  // Sweeping from the origin makes the answer monotonic: once a segment reaches the hull, every
  // longer one does too, and the bisection relies on that.
  auto segmentHits = [&](float t) {
    return OverlapMPR(Shape::Capsule(ray.origin, ray.GetPoint(t), kRayThickness), hull);
  };
  if (OverlapMPR(Shape::Sphere(ray.origin, kRayThickness), hull)) {
    distance = 0.0f;
    normal = -ray.direction;
    return true;
  }
  if (!segmentHits(length)) return false;
  // lo is a length taken to miss and hi one found to hit; each halving keeps it so, and hi is what
  // gets reported.
  float lo = 0.0f, hi = length;
  for (int i = 0; i < kRayBisections && hi - lo > 1e-6f * (1.0f + hi); ++i) {
    const float mid = 0.5f * (lo + hi);
    (segmentHits(mid) ? hi : lo) = mid;
  }
  distance = hi;
  SurfaceContact c;
  // HullContact answers only for an overlap, so the probe sphere is thicker than the ray to make
  // sure of reaching the surface; if it still finds none, the normal faces back along the ray.
  normal = HullContact(hull, ray.GetPoint(hi), kRayThickness * 4.0f, c) ? c.normal : -ray.direction;
  return true;
}

}  // namespace

// A start inside the box returns 0, which is a hit, so callers must test for less than zero.
float Bounds::RayEntry(const Ray& ray, float length) const {
  float tMin = 0.0f, tMax = length;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ray.direction[i]) < 1e-9f) {
      if (ray.origin[i] < min[i] || ray.origin[i] > max[i]) return -1.0f;
      continue;
    }
    const float inv = 1.0f / ray.direction[i];
    float t1 = (min[i] - ray.origin[i]) * inv, t2 = (max[i] - ray.origin[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return -1.0f;
  }
  return tMin;
}

Shape Shape::Sphere(glm::vec3 centre, float radius) {
  Shape s;
  s.kind = ShapeKind::Sphere;
  s.a = s.b = s.interior = centre;
  s.radius = radius;
  return s;
}

Shape Shape::Capsule(glm::vec3 a, glm::vec3 b, float radius) {
  Shape s;
  s.kind = ShapeKind::Capsule;
  s.a = a;
  s.b = b;
  s.interior = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

Shape Shape::Box(glm::vec3 centre, const glm::mat3& axes, glm::vec3 halfExtents) {
  Shape s;
  s.kind = ShapeKind::Box;
  s.a = s.interior = centre;
  s.basis = axes;
  s.halfExtents = halfExtents;
  return s;
}

// Keeps the pointer without copying, so the points must outlive the shape and stay where they are
// in memory.
Shape Shape::Hull(const glm::vec3* points, int count, const glm::mat4& localToWorld, float radius) {
  Shape s;
  s.kind = ShapeKind::Hull;
  s.points = points;
  s.pointCount = count;
  s.basis = glm::mat3(localToWorld);
  s.origin = glm::vec3(localToWorld[3]);
  s.radius = radius;
  glm::vec3 sum(0.0f);
  for (int i = 0; i < count; ++i) sum += points[i];
  // The mean of the points lies within their hull, and the linear map keeps it there. With no
  // points, interior falls back to the local origin's world position.
  s.interior = s.origin + s.basis * (count > 0 ? sum / static_cast<float>(count) : sum);
  s.a = s.interior;
  return s;
}

glm::vec3 Shape::Support(glm::vec3 dir) const {
  switch (kind) {
    case ShapeKind::Sphere: return a + RadiusAlong(dir, radius);
    case ShapeKind::Capsule: return (glm::dot(dir, b - a) > 0.0f ? b : a) + RadiusAlong(dir, radius);
    case ShapeKind::Box: {
      const glm::vec3 local = glm::transpose(basis) * dir;
      const glm::vec3 corner(local.x < 0 ? -halfExtents.x : halfExtents.x, local.y < 0 ? -halfExtents.y : halfExtents.y,
                             local.z < 0 ? -halfExtents.z : halfExtents.z);
      return a + basis * corner;
    }
    case ShapeKind::Hull: {
      if (pointCount == 0) return interior;
      // The dot of basis * p with dir equals the dot of p with transpose(basis) * dir, so turning
      // dir once saves mapping every point. This holds for a scaled basis too.
      const glm::vec3 local = glm::transpose(basis) * dir;
      int best = 0;
      float bestDot = glm::dot(points[0], local);
      for (int i = 1; i < pointCount; ++i) {
        const float d = glm::dot(points[i], local);
        if (d > bestDot) {
          bestDot = d;
          best = i;
        }
      }
      return origin + basis * points[best] + RadiusAlong(dir, radius);
    }
  }
  return a;
}

Bounds Shape::ComputeBounds() const {
  switch (kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return {glm::min(a, b) - radius, glm::max(a, b) + radius};
    case ShapeKind::Box: {
      // Adds up how far the three half axes reach along each world axis: half extents of 1 turned
      // 45 degrees about y reach 0.707 + 0.707 = 1.414 along x.
      const glm::vec3 ext =
          glm::abs(basis[0]) * halfExtents.x + glm::abs(basis[1]) * halfExtents.y + glm::abs(basis[2]) * halfExtents.z;
      return {a - ext, a + ext};
    }
    case ShapeKind::Hull: {
      if (pointCount == 0) return {interior, interior};
      Bounds out{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(-std::numeric_limits<float>::max())};
      for (int i = 0; i < pointCount; ++i) {
        const glm::vec3 w = origin + basis * points[i];
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
      }
      return out.Expanded(radius);
    }
  }
  return {};
}

bool SphereContact(const Shape& shape, glm::vec3 centre, float radius, SurfaceContact& out) {
  switch (shape.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return SweptContact(shape, centre, radius, out);
    case ShapeKind::Box: return BoxContact(shape, centre, radius, out);
    case ShapeKind::Hull: return HullContact(shape, centre, radius, out);
  }
  return false;
}

bool OverlapMPR(const Shape& a, const Shape& b) { return ccdMPRIntersect(&a, &b, &Ccd()) != 0; }

bool Overlap(const Shape& a, const Bounds& boundsA, const Shape& b, const Bounds& boundsB) {
  if (!boundsA.Intersects(boundsB)) return false;
  if (IsSwept(a) && IsSwept(b)) return SweptOverlap(a, b);
  SurfaceContact c;
  // A sphere against a box has an exact gap, so it skips MPR in either argument order; a gap of 0
  // counts as overlap.
  if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Box)
    return BoxContact(b, a.a, a.radius, c) && c.distance <= 0.0f;
  if (b.kind == ShapeKind::Sphere && a.kind == ShapeKind::Box)
    return BoxContact(a, b.a, b.radius, c) && c.distance <= 0.0f;
  return OverlapMPR(a, b);
}

bool Raycast(const Shape& shape, const Ray& ray, float length, float& distance, glm::vec3& normal) {
  switch (shape.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return RaySwept(shape, ray, length, distance, normal);
    case ShapeKind::Box: return RayBox(shape, ray, length, distance, normal);
    case ShapeKind::Hull: return RayHull(shape, ray, length, distance, normal);
  }
  return false;
}

}  // namespace phys
