// Which part of the frame a redraw must cover: the screen boxes, last frame and now, of the
// drawn items that changed, and of the shadows they cast while moving. Everything outside
// keeps last frame's pixels, which a full redraw would paint the same, so drawing only
// inside is exact. A change to the camera, light, overlays or the set of items' shared
// values is the caller's to see; it then redraws everything.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace gfx {

class DirtyRegion {
 public:
  /// One drawn item this frame: `owner` and `slot` name it across frames, `hash` sums up
  /// what it draws; lo/hi bound it in world space.
  struct Item {
    const void* owner;
    int slot;
    std::uint64_t hash;
    glm::vec3 lo, hi;
    bool caster;
  };

  void Begin() { now_.clear(); }
  void Add(const Item& item) { now_.push_back(item); }
  /// The pixel rectangle (x0, y0, x1, y1) of a `width` × `height` frame that differs from the
  /// last frame, empty when nothing does, or null when all of it may (a box reaches behind
  /// the camera). Shadows are swept along `lightDir` down to `floorY`. Then this frame
  /// becomes the last one.
  std::optional<glm::ivec4> Finish(const glm::mat4& viewProj, glm::vec3 lightDir, float floorY, int width,
                                   int height);
  /// Forgets the last frame: the next Finish finds everything changed.
  void Reset() { last_.clear(), valid_ = false; }

 private:
  std::vector<Item> now_, last_;
  bool valid_ = false;
};

}  // namespace gfx
