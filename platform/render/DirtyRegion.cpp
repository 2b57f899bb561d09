// Dirty rectangles from the items that differ between two frames.
#include "platform/render/DirtyRegion.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Finish walks two lists side by side, so both must be sorted by this same order.
bool Before(const DirtyRegion::Item& a, const DirtyRegion::Item& b) {
  return a.owner != b.owner ? a.owner < b.owner : a.slot < b.slot;
}

// The box and, for a caster, the ground its shadow can reach below it along the light.
void Reach(const DirtyRegion::Item& it, glm::vec3 dir, float floorY, glm::vec3& lo, glm::vec3& hi) {
  lo = it.lo, hi = it.hi;
  // A level or rising light would make the division below blow up. The box alone will do, since
  // Finish redraws everything for such a light.
  if (!it.caster || dir.y > -0.05f) return;
  lo -= glm::vec3(0.05f), hi += glm::vec3(0.05f);  // m: the shadow filter's blur
  // Distance along the light from the box's top to the floor: top 3, floor 0 and dir.y -0.5 give t
  // = 6. A box wholly below the floor gets 0 rather than a sweep backwards.
  const float t = std::max(0.0f, (it.hi.y - floorY) / -dir.y);
  lo = glm::min(lo, it.lo + dir * t);
  hi = glm::max(hi, it.hi + dir * t);
}

// Widened before multiplying, so that large boxes cannot overflow an int. Inverted rectangles
// count as 0.
long long Area(const PixelRect& r) {
  return r.x >= r.z || r.y >= r.w ? 0 : static_cast<long long>(r.z - r.x) * (r.w - r.y);
}

PixelRect Join(const PixelRect& a, const PixelRect& b) {
  return {glm::min(a.x, b.x), glm::min(a.y, b.y), glm::max(a.z, b.z), glm::max(a.w, b.w)};
}

}  // namespace

std::optional<PixelRect> PixelBox(const glm::mat4& vp, glm::vec3 a, glm::vec3 b, int width, int height) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 c = vp * glm::vec4(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z, 1.0f);
    // Dividing by a zero or negative w would throw the corner to a wrong side of the screen, so
    // one such corner gives up the whole box.
    if (c.w <= 1e-4f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(c) / c.w;
    lo = glm::min(lo, ndc), hi = glm::max(hi, ndc);
  }
  // Clamping can leave a box outside the frame inverted (x1 below x0); MergeRects drops it because
  // its area is 0.
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * width)) - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * height)) - 2);
  const int x1 = std::min(width, static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * width)) + 2);
  const int y1 = std::min(height, static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * height)) + 2);
  return PixelRect(x0, y0, x1, y1);
}

bool Overlap(const PixelRect& a, const PixelRect& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, int passPixels, int most) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return Area(r) == 0; }), rects.end());
  // Always join the pair whose joint box wastes least; stop when every join would waste
  // more than a pass costs and few enough are left.
  while (rects.size() > 1) {
    long long bestCost = 0;
    std::size_t bi = 0, bj = 0;
    bool found = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // Negative when an overlap saves more than the joint box adds. Two 100 × 100 squares side
        // by side with a gap of 100 cost 30000 - 20000 = 10000, above kPassPixels (9216), so they
        // stay apart while at most `most` are left.
        const long long cost = Area(Join(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (!found || cost < bestCost) bestCost = cost, bi = i, bj = j, found = true;
      }
    if (bestCost > passPixels && static_cast<int>(rects.size()) <= most) break;
    rects[bi] = Join(rects[bi], rects[bj]);
    // bj is greater than bi, so erasing it does not shift the joined rectangle.
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  return rects;
}

std::optional<std::vector<PixelRect>> DirtyRegion::Finish(const glm::mat4& vp, glm::vec3 dir, float floorY, int width,
                                                          int height) {
  std::sort(now_.begin(), now_.end(), Before);
  bool everything = !valid_ || (dir.y > -0.05f);
  std::vector<PixelRect> rects;
  auto mark = [&](const Item& it) {
    glm::vec3 a, b;
    Reach(it, dir, floorY, a, b);
    const std::optional<PixelRect> r = PixelBox(vp, a, b, width, height);
    if (!r)
      everything = true;
    else
      rects.push_back(*r);
  };
  std::size_t i = 0, j = 0;
  while (!everything && (i < now_.size() || j < last_.size())) {
    // A merge of two sorted lists: an item only in now_ has appeared, one only in last_ has gone,
    // and one in both is marked only if it differs.
    if (j == last_.size() || (i < now_.size() && Before(now_[i], last_[j]))) {
      mark(now_[i++]);
    } else if (i == now_.size() || Before(last_[j], now_[i])) {
      mark(last_[j++]);
    } else {
      if (now_[i].hash != last_[j].hash || now_[i].lo != last_[j].lo || now_[i].hi != last_[j].hi ||
          now_[i].caster != last_[j].caster) {
        // Both places need drawing: the new one shows the item, the old one what it uncovered.
        mark(now_[i]);
        mark(last_[j]);
      }
      ++i, ++j;
    }
  }
  // Runs even when everything is redrawn, so the next frame has a sorted list to compare with.
  // now_ then holds stale items until Begin clears it.
  std::swap(now_, last_);
  valid_ = true;
  if (everything) return std::nullopt;
  return MergeRects(std::move(rects), kPassPixels, kMostRects);
}

}  // namespace gfx
