// ObjectLimit: per-axis clamp of the local position; a minimum above its maximum wins.
#include "gameplay/ObjectLimit.h"

#include <algorithm>

namespace {
float Limit(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

void ObjectLimit::Update() {
  const glm::vec3 p = transform().localPosition();
  transform().SetLocalPosition({Limit(p.x, minX, maxX), Limit(p.y, minY, maxY), Limit(p.z, minZ, maxZ)});
}
