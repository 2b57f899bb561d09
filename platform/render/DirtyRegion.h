// Which parts of the frame a redraw must cover: the screen boxes, last frame and now, of the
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

/// A pixel rectangle x0, y0, x1, y1 (x1 and y1 past the last pixel); empty when x0 >= x1.
using PixelRect = glm::ivec4;

/// The pixels of a `width` × `height` frame that a world box can cover, two more each side
/// (edge smoothing and the shadow filter reach past a box), or null when the box reaches
/// behind the camera and so may cover any of them.
std::optional<PixelRect> PixelBox(const glm::mat4& viewProj, glm::vec3 lo, glm::vec3 hi, int width, int height);
bool Overlap(const PixelRect& a, const PixelRect& b);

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
  /// A redraw costs this many pixels more for each rectangle it is split into: two nearby
  /// boxes are drawn as one when the pixels between them cost less than a second pass.
  static constexpr int kPassPixels = 96 * 96;
  static constexpr int kMostRects = 6;

  void Begin() { now_.clear(); }
  void Add(const Item& item) { now_.push_back(item); }
  /// The rectangles of a `width` × `height` frame that differ from the last frame, none when
  /// nothing does, or null when all of it may (a box reaches behind the camera). Shadows are
  /// swept along `lightDir` down to `floorY`. Then this frame becomes the last one.
  std::optional<std::vector<PixelRect>> Finish(const glm::mat4& viewProj, glm::vec3 lightDir, float floorY, int width,
                                               int height);
  /// Forgets the last frame: the next Finish finds everything changed.
  void Reset() { last_.clear(), valid_ = false; }

 private:
  std::vector<Item> now_, last_;
  bool valid_ = false;
};

/// Joins rectangles whose joint box costs fewer pixels than drawing them apart (an overlap is
/// drawn twice; each pass costs `passPixels`), and then the cheapest pairs until at most
/// `most` are left.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, int passPixels, int most);

}  // namespace gfx
