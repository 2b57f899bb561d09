// Dirty rectangles from the items that differ between two frames.
#include "platform/render/DirtyRegion.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

bool Before(const DirtyRegion::Item& a, const DirtyRegion::Item& b) {
  return a.owner != b.owner ? a.owner < b.owner : a.slot < b.slot;
}

// The box and, for a caster, the ground its shadow can reach below it along the light.
void Reach(const DirtyRegion::Item& it, glm::vec3 dir, float floorY, glm::vec3& lo, glm::vec3& hi) {
  lo = it.lo, hi = it.hi;
  if (!it.caster || dir.y > -0.05f) return;
  lo -= glm::vec3(0.05f), hi += glm::vec3(0.05f);  // m: the shadow filter's blur
  const float t = std::max(0.0f, (it.hi.y - floorY) / -dir.y);
  lo = glm::min(lo, it.lo + dir * t);
  hi = glm::max(hi, it.hi + dir * t);
}

}  // namespace

std::optional<glm::ivec4> DirtyRegion::Finish(const glm::mat4& vp, glm::vec3 dir, float floorY, int width,
                                              int height) {
  std::sort(now_.begin(), now_.end(), Before);
  glm::vec2 lo(1e30f), hi(-1e30f);
  bool everything = !valid_ || (dir.y > -0.05f);
  auto mark = [&](const Item& it) {
    glm::vec3 a, b;
    Reach(it, dir, floorY, a, b);
    for (int i = 0; i < 8 && !everything; ++i) {
      const glm::vec4 c = vp * glm::vec4(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z, 1.0f);
      if (c.w <= 1e-4f) {
        everything = true;
        break;
      }
      const glm::vec2 ndc = glm::vec2(c) / c.w;
      lo = glm::min(lo, ndc), hi = glm::max(hi, ndc);
    }
  };
  std::size_t i = 0, j = 0;
  while (!everything && (i < now_.size() || j < last_.size())) {
    if (j == last_.size() || (i < now_.size() && Before(now_[i], last_[j]))) {
      mark(now_[i++]);
    } else if (i == now_.size() || Before(last_[j], now_[i])) {
      mark(last_[j++]);
    } else {
      if (now_[i].hash != last_[j].hash || now_[i].lo != last_[j].lo || now_[i].hi != last_[j].hi ||
          now_[i].caster != last_[j].caster) {
        mark(now_[i]);
        mark(last_[j]);
      }
      ++i, ++j;
    }
  }
  std::swap(now_, last_);
  valid_ = true;
  if (everything) return std::nullopt;
  if (lo.x > hi.x) return glm::ivec4(0);
  // Two pixels more each side: edge smoothing and the shadow filter reach past a box.
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * width)) - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * height)) - 2);
  const int x1 = std::min(width, static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * width)) + 2);
  const int y1 = std::min(height, static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * height)) + 2);
  if (x0 >= x1 || y0 >= y1) return glm::ivec4(0);
  return glm::ivec4(x0, y0, x1, y1);
}

}  // namespace gfx
