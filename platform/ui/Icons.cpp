// Icons as 2D signed distance functions in a unit square (y up, negative inside), baked once
// into a distance-field atlas so they stay crisp at any size.
#include "platform/ui/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/IconAtlas.h"

namespace ui {

namespace {

using glm::vec2;
constexpr float kPi = 3.14159265f;
// Far beyond the [-1, 1] square, so a channel holding it bakes to 0 everywhere and leaves any
// Union unchanged.
constexpr float kFar = 10.0f;  // "no shape"

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// `half` is the outer half-extent with rounding included: the core shrinks by r and the final
// subtraction grows it back. With half.x 0.6 and r 0.13, a point 0.6 to the right of c gives q.x =
// 0.13 and a distance of 0. The std::min term supplies the negative depth inside the core.
float Box(vec2 p, vec2 c, vec2 half, float r = 0.0f) {
  const vec2 q = glm::abs(p - c) - half + r;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// Capsule from a to b; `width` is the full thickness and the round caps reach half of it past each
// end.
float Segment(vec2 p, vec2 a, vec2 b, float width) {
  const vec2 pa = p - a, ba = b - a;
  // The floor on the divisor keeps a segment whose ends coincide from dividing by zero; it then
  // becomes a dot.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - width * 0.5f;
}
// Takes the nearest distance over all edges and flips the sign at each edge crossed by a
// horizontal ray, so either winding works and concave outlines such as the star are fine.
// Neighbouring vertices must differ, since the squared edge length is a divisor.
template <std::size_t N>
float Polygon(vec2 p, const std::array<vec2, N>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i and starts at the last vertex, which closes the outline without repeating a point.
  for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    // Squared distances are compared here so that one square root at the end is enough.
    d = std::min(d, glm::dot(b, b));
    // One end is tested with >= and the other with <, so a vertex level with p counts for just one
    // of its two edges and the sign does not flip twice.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float Union(float a, float b) { return std::min(a, b); }
// Removes b from a: negating b swaps its inside and outside, and max keeps only what lies in both.
float Cut(float a, float b) { return std::max(a, -b); }
// The band is centred on r: radius 0.72 with width 0.2 covers 0.62 to 0.82.
float Ring(vec2 p, vec2 c, float r, float width) { return std::abs(Circle(p, c, r)) - width * 0.5f; }
vec2 Rotate(vec2 p, float a) { return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)}; }

// Ten vertices, 36 degrees apart, alternate between the outer and inner radius, starting with a
// point straight up.
float StarShape(vec2 p, float outer, float inner) {
  std::array<vec2, 10> v;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + i * kPi / 5;
    const float r = i % 2 ? inner : outer;
    v[i] = {r * std::cos(a), r * std::sin(a)};
  }
  return Polygon(p, v);
}

float HeartShape(vec2 p) {
  // Maps into a space where the heart's tip is at the origin and its notch at (0, 1). Distances
  // measured there are 1.25 times too long, hence the division in both returns. The tip lands at y
  // = -0.62 / 1.25, about -0.5.
  p = p * 1.25f + vec2(0.0f, 0.62f);
  // Mirrors the left half onto the right, so only one lobe has to be described.
  p.x = std::abs(p.x);
  // Beyond this diagonal the nearest outline is the round lobe; below it, the straight side or the
  // notch decides.
  if (p.y + p.x > 1.0f) return (glm::length(p - vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f) / 1.25f;
  const float a = glm::dot(p - vec2(0.0f, 1.0f), p - vec2(0.0f, 1.0f));
  // (m, m) is the closest point on the diagonal side, held at the tip when the projection would
  // fall below it.
  const float m = 0.5f * std::max(p.x + p.y, 0.0f);
  const float b = glm::dot(p - vec2(m), p - vec2(m));
  return std::sqrt(std::min(a, b)) * (p.x - p.y > 0.0f ? 1.0f : -1.0f) / 1.25f;
}

float Speaker(vec2 p) {
  return Union(
      Box(p, {-0.55f, 0.0f}, {0.17f, 0.22f}, 0.04f),
      Polygon(p, std::array<vec2, 4>{vec2(-0.42f, 0.22f), vec2(0.0f, 0.6f), vec2(0.0f, -0.6f), vec2(-0.42f, -0.22f)}));
}

float Note(vec2 p) {
  float d = Union(Circle(p, {-0.38f, -0.5f}, 0.2f), Circle(p, {0.42f, -0.36f}, 0.2f));
  d = Union(d, Segment(p, {-0.21f, -0.5f}, {-0.21f, 0.55f}, 0.1f));
  d = Union(d, Segment(p, {0.59f, -0.36f}, {0.59f, 0.7f}, 0.1f));
  return Union(d, Polygon(p, std::array<vec2, 4>{vec2(-0.26f, 0.4f), vec2(0.64f, 0.56f), vec2(0.64f, 0.76f),
                                                 vec2(-0.26f, 0.6f)}));
}

float Slash(vec2 p) { return Segment(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.13f); }

float LockBody(vec2 p) { return Box(p, {0.0f, -0.28f}, {0.6f, 0.45f}, 0.13f); }
// A half ring on two legs. The legs end at y = 0, inside the lock body, whose top is at 0.17, so
// no seam shows. `lift` raises the arc and stretches the legs; `open` drops the left leg, leaving
// that end of the arc hanging above the body.
float Shackle(vec2 p, float lift, bool open) {
  const vec2 c{0.0f, 0.2f + lift};
  float arc = Ring(p, c, 0.36f, 0.14f);
  arc = std::max(arc, c.y - p.y);  // upper half only
  float d = Union(arc, Segment(p, {0.36f, c.y}, {0.36f, 0.0f}, 0.14f));
  if (!open) d = Union(d, Segment(p, {-0.36f, c.y}, {-0.36f, 0.0f}, 0.14f));
  return d;
}
float Keyhole(vec2 p) {
  return Union(Circle(p, {0.0f, -0.18f}, 0.12f), Segment(p, {0.0f, -0.2f}, {0.0f, -0.45f}, 0.09f));
}

float GearShape(vec2 p) {
  float d = Circle(p, {0, 0}, 0.56f);
  // Turning the sample point instead of the box gives the eight teeth. Each spans radius 0.44 to
  // 0.84, so its root is buried in the 0.56 disc.
  for (int i = 0; i < 8; ++i) d = Union(d, Box(Rotate(p, i * kPi / 4), {0.0f, 0.64f}, {0.13f, 0.2f}, 0.05f));
  return Cut(d, Circle(p, {0, 0}, 0.24f));
}

float RestartShape(vec2 p) {
  float ring = Ring(p, {0, 0}, 0.55f, 0.16f);
  const float angle = std::atan2(p.y, p.x);
  // Between about 11 and 66 degrees the distance is forced positive, which erases the ring there
  // and makes room for the arrow head.
  if (angle > 0.2f && angle < 1.15f) ring = std::max(ring, 0.08f);  // the gap
  const float head = Polygon(p, std::array<vec2, 3>{vec2(0.28f, 0.38f), vec2(0.62f, 0.85f), vec2(0.78f, 0.25f)});
  return Union(ring, head);
}

float CartShape(vec2 p) {
  float d = Polygon(
      p, std::array<vec2, 4>{vec2(-0.62f, 0.45f), vec2(0.78f, 0.45f), vec2(0.58f, -0.12f), vec2(-0.45f, -0.12f)});
  d = Union(d, Segment(p, {-0.62f, 0.45f}, {-0.88f, 0.66f}, 0.11f));
  d = Union(d, Segment(p, {-0.45f, -0.12f}, {-0.5f, -0.3f}, 0.1f));
  d = Union(d, Segment(p, {-0.5f, -0.3f}, {0.6f, -0.3f}, 0.1f));
  d = Union(d, Circle(p, {-0.36f, -0.55f}, 0.14f));
  return Union(d, Circle(p, {0.45f, -0.55f}, 0.14f));
}

float TrophyShape(vec2 p) {
  // Cutting away everything above y = 0.3 leaves the lower half of the disc as the bowl; the next
  // box, as wide as the disc, starts at that same height and continues the walls upward.
  float cup = Cut(Circle(p, {0.0f, 0.3f}, 0.5f), Box(p, {0.0f, 0.95f}, {1.0f, 0.65f}));
  cup = Union(cup, Box(p, {0.0f, 0.55f}, {0.5f, 0.25f}));
  cup = Union(cup, Ring(p, {-0.5f, 0.45f}, 0.2f, 0.09f));
  cup = Union(cup, Ring(p, {0.5f, 0.45f}, 0.2f, 0.09f));
  cup = Union(cup, Box(p, {0.0f, -0.35f}, {0.09f, 0.2f}));
  return Union(cup, Box(p, {0.0f, -0.65f}, {0.38f, 0.11f}, 0.04f));
}

// Returns the main shape in x and the detail in y. Both are in icon units, and kFar in y means the
// icon has no detail. A new enumerator needs a case here as well as a name in IconName, or it
// bakes as an empty cell.
glm::vec2 Shape(Icon icon, vec2 p) {
  switch (icon) {
    case Icon::None: return {kFar, kFar};
    case Icon::Circle: return {Circle(p, {0, 0}, 0.85f), kFar};
    case Icon::Ring: return {Ring(p, {0, 0}, 0.72f, 0.2f), kFar};
    case Icon::RoundedSquare: return {Box(p, {0, 0}, {0.8f, 0.8f}, 0.22f), kFar};
    case Icon::Coin:
      return {Circle(p, {0, 0}, 0.85f), Union(Ring(p, {0, 0}, 0.64f, 0.09f), StarShape(p, 0.38f, 0.17f))};
    case Icon::Diamond: {
      const std::array<vec2, 5> gem{vec2(-0.85f, 0.25f), vec2(-0.48f, 0.68f), vec2(0.48f, 0.68f), vec2(0.85f, 0.25f),
                                    vec2(0.0f, -0.8f)};
      float facets = Segment(p, {-0.85f, 0.25f}, {0.85f, 0.25f}, 0.07f);
      facets = Union(facets, Segment(p, {-0.2f, 0.68f}, {0.0f, -0.8f}, 0.06f));
      facets = Union(facets, Segment(p, {0.2f, 0.68f}, {0.0f, -0.8f}, 0.06f));
      return {Polygon(p, gem), facets};
    }
    case Icon::Lock: return {Union(LockBody(p), Shackle(p, 0.0f, false)), Keyhole(p)};
    case Icon::Unlock: return {Union(LockBody(p), Shackle(p, 0.18f, true)), Keyhole(p)};
    case Icon::Gear: return {GearShape(p), kFar};
    case Icon::Home: {
      float d = Polygon(p, std::array<vec2, 3>{vec2(-0.9f, 0.05f), vec2(0.0f, 0.82f), vec2(0.9f, 0.05f)});
      d = Union(d, Box(p, {0.0f, -0.38f}, {0.58f, 0.46f}, 0.05f));
      return {d, Box(p, {0.0f, -0.52f}, {0.16f, 0.32f}, 0.06f)};
    }
    case Icon::Restart: return {RestartShape(p), kFar};
    case Icon::Cart: return {CartShape(p), kFar};
    case Icon::Play:
      // Subtracting a constant grows a shape by that amount and rounds its corners; Star, Video
      // and Shield use the same trick.
      return {Polygon(p, std::array<vec2, 3>{vec2(-0.42f, -0.62f), vec2(0.68f, 0.0f), vec2(-0.42f, 0.62f)}) - 0.08f,
              kFar};
    case Icon::Pause:
      return {Union(Box(p, {-0.3f, 0}, {0.15f, 0.62f}, 0.06f), Box(p, {0.3f, 0}, {0.15f, 0.62f}, 0.06f)), kFar};
    case Icon::Close:
      return {Union(Segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.24f),
                    Segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.24f)),
              kFar};
    case Icon::Check:
      return {Union(Segment(p, {-0.62f, 0.02f}, {-0.18f, -0.46f}, 0.24f),
                    Segment(p, {-0.18f, -0.46f}, {0.66f, 0.52f}, 0.24f)),
              kFar};
    case Icon::Music: return {Note(p), kFar};
    // The note is cut by a slash widened by 0.1 on each side before the real slash is added, so a
    // clear gap separates the two.
    case Icon::MusicOff: return {Union(Cut(Note(p), Slash(p) - 0.1f), Slash(p)), kFar};
    case Icon::Sound: {
      // Each ring keeps only the part right of a vertical line, and the last max trims both to a
      // wedge that opens to the right, turning circles into sound waves.
      float waves = std::max(Ring(p, {0.02f, 0}, 0.36f, 0.11f), -(p.x - 0.12f));
      waves = Union(waves, std::max(Ring(p, {0.02f, 0}, 0.64f, 0.11f), -(p.x - 0.2f)));
      waves = std::max(waves, std::abs(p.y) - 0.62f * p.x - 0.05f);
      return {Union(Speaker(p), waves), kFar};
    }
    case Icon::SoundOff: {
      const float x =
          Union(Segment(p, {0.25f, -0.25f}, {0.75f, 0.25f}, 0.13f), Segment(p, {0.25f, 0.25f}, {0.75f, -0.25f}, 0.13f));
      return {Union(Speaker(p), x), kFar};
    }
    case Icon::Star: return {StarShape(p, 0.9f, 0.42f) - 0.04f, StarShape(p * 1.0f, 0.5f, 0.24f)};
    case Icon::Heart: return {HeartShape(p), kFar};
    case Icon::Gift: {
      const float box =
          Union(Box(p, {0.0f, -0.28f}, {0.62f, 0.48f}, 0.05f), Box(p, {0.0f, 0.27f}, {0.74f, 0.15f}, 0.04f));
      float bow = Union(Ring(p, {-0.2f, 0.58f}, 0.16f, 0.09f), Ring(p, {0.2f, 0.58f}, 0.16f, 0.09f));
      const float ribbon = Box(p, {0.0f, -0.1f}, {0.1f, 0.66f});
      // The bow goes into both channels: the main shape gives it a silhouette and the detail
      // colours it like the ribbon.
      return {Union(box, bow), Union(ribbon, bow)};
    }
    case Icon::Video:
      return {Union(Box(p, {-0.18f, 0.0f}, {0.52f, 0.42f}, 0.1f),
                    Polygon(p, std::array<vec2, 3>{vec2(0.3f, 0.0f), vec2(0.85f, 0.4f), vec2(0.85f, -0.4f)}) - 0.03f),
              Polygon(p, std::array<vec2, 3>{vec2(-0.36f, -0.2f), vec2(0.0f, 0.0f), vec2(-0.36f, 0.2f)})};
    case Icon::Back:
    case Icon::Next: {
      // The arrow is described pointing left; sampling at -x mirrors it for Next.
      const vec2 q = icon == Icon::Next ? vec2(-p.x, p.y) : p;
      float d = Segment(q, {-0.55f, 0.0f}, {0.65f, 0.0f}, 0.2f);
      d = Union(d, Segment(q, {-0.58f, 0.0f}, {-0.1f, 0.48f}, 0.2f));
      return {Union(d, Segment(q, {-0.58f, 0.0f}, {-0.1f, -0.48f}, 0.2f)), kFar};
    }
    case Icon::Hand: {
      float d = Box(p, {-0.02f, 0.38f}, {0.13f, 0.5f}, 0.13f);
      d = Union(d, Box(p, {0.12f, -0.35f}, {0.42f, 0.42f}, 0.22f));
      d = Union(d, Segment(p, {-0.3f, -0.2f}, {-0.55f, 0.1f}, 0.22f));
      d = Union(d, Box(p, {0.3f, 0.05f}, {0.12f, 0.25f}, 0.12f));
      return {d, kFar};
    }
    case Icon::Shield: {
      float d = Polygon(p, std::array<vec2, 5>{vec2(-0.7f, 0.6f), vec2(0.0f, 0.85f), vec2(0.7f, 0.6f),
                                               vec2(0.55f, -0.3f), vec2(0.0f, -0.85f)});
      // The five-point outline closes straight from the bottom tip to the upper left corner. This
      // triangle fills the missing lower left flank, making the shield symmetric.
      d = Union(d, Polygon(p, std::array<vec2, 3>{vec2(-0.7f, 0.6f), vec2(-0.55f, -0.3f), vec2(0.0f, -0.85f)}));
      const float tick = Union(Segment(p, {-0.32f, 0.02f}, {-0.08f, -0.24f}, 0.14f),
                               Segment(p, {-0.08f, -0.24f}, {0.36f, 0.3f}, 0.14f));
      return {d - 0.03f, tick};
    }
    case Icon::Info:
      return {Circle(p, {0, 0}, 0.85f),
              Union(Circle(p, {0.0f, 0.42f}, 0.12f), Box(p, {0.0f, -0.18f}, {0.09f, 0.34f}, 0.04f))};
    case Icon::Exit: {
      // Subtracting a box 0.16 smaller on every side leaves a hollow door frame of that thickness.
      float door = Cut(Box(p, {-0.25f, 0.0f}, {0.48f, 0.72f}, 0.08f), Box(p, {-0.25f, 0.0f}, {0.32f, 0.56f}, 0.02f));
      door = Cut(door, Box(p, {0.25f, 0.0f}, {0.12f, 0.2f}));
      float arrow = Segment(p, {0.0f, 0.0f}, {0.72f, 0.0f}, 0.15f);
      arrow = Union(arrow, Polygon(p, std::array<vec2, 3>{vec2(0.55f, 0.28f), vec2(0.92f, 0.0f), vec2(0.55f, -0.28f)}));
      return {Union(door, arrow), kFar};
    }
    case Icon::Plus:
      return {Union(Segment(p, {-0.62f, 0}, {0.62f, 0}, 0.26f), Segment(p, {0, -0.62f}, {0, 0.62f}, 0.26f)), kFar};
    case Icon::Trophy: return {TrophyShape(p), StarShape(p - vec2(0.0f, 0.42f), 0.2f, 0.09f)};
    case Icon::Bolt:
      return {Polygon(p, std::array<vec2, 6>{vec2(0.15f, 0.9f), vec2(-0.55f, -0.08f), vec2(-0.05f, -0.08f),
                                             vec2(-0.2f, -0.9f), vec2(0.55f, 0.12f), vec2(0.05f, 0.12f)}),
              kFar};
    // Listed so the switch names every enumerator; it shares the empty result below.
    case Icon::kCount: break;
  }
  return {kFar, kFar};
}

// Texels per cell side. A cell shows [-1, 1], so one icon unit is 64 texels.
constexpr int kCell = 128;
constexpr int kColumns = 8;

// Must divide kCell exactly: DrawNext moves on only when the row equals kCell, and DrawIconRows
// does not stop at the cell's edge. At 16, an icon takes eight steps.
constexpr int kBand = 16;  // rows of a cell drawn in one step

void DrawIconRows(gfx::Texture& tex, int i, int fromRow) {
  const float texelsPerUnit = kCell * 0.5f;
  const int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell;
  for (int y = fromRow; y < fromRow + kBand; ++y)
    for (int x = 0; x < kCell; ++x) {
      // Samples at texel centres. Row 0 maps to the bottom of the icon, because y points up in
      // icon space.
      const vec2 p{(x + 0.5f) / kCell * 2.0f - 1.0f, (y + 0.5f) / kCell * 2.0f - 1.0f};
      const glm::vec2 d = Shape(static_cast<Icon>(i), p);
      uint8_t* px = &tex.pixels[((cy + y) * static_cast<std::size_t>(tex.width()) + cx + x) * 2];
      for (int c = 0; c < 2; ++c) {
        // The outline is stored as 128, with larger values inside, at 16 levels per texel, so the
        // range saturates about 8 texels either way. A distance of 0.05 is 3.2 texels outside and
        // gives 128 - 51.2 = 76.8, stored as 76.
        const float v = 128.0f - d[c] * texelsPerUnit * (128.0f / detail::kIconPixelRange);
        px[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
      }
    }
}

// Drawn a band of an icon at a time, so a start-up can draw it ahead in small steps.
struct Atlas {
  Atlas() {
    // Rounds up so a partly filled last row still gets space: 33 icons in 8 columns need 5 rows, a
    // 1024 by 640 texture.
    const int rows = (static_cast<int>(Icon::kCount) + kColumns - 1) / kColumns;
    tex = std::make_unique<gfx::Texture>(kColumns * kCell, rows * kCell, 2);
  }
  // Draws one band and returns true once every icon is done; later calls return at once. `next`
  // and `row` carry the position between calls without a lock, so calls must not overlap.
  bool DrawNext() {
    if (next >= static_cast<int>(Icon::kCount)) return true;
    DrawIconRows(*tex, next, row);
    row += kBand;
    if (row == kCell) row = 0, ++next;
    if (next < static_cast<int>(Icon::kCount)) return false;
    // Reached once, after the last band, so the texture is flagged as changed when its contents
    // are complete and not for every band.
    tex->MarkChanged();
    return true;
  }
  std::unique_ptr<gfx::Texture> tex;
  int next = 1;  // Icon::None stays empty
  int row = 0;
};

// Built on first use and shared by PrepareIcons and IconAtlas, so the latter continues from
// wherever early drawing stopped.
Atlas& TheAtlas() {
  static Atlas atlas;
  return atlas;
}

}  // namespace

namespace detail {

glm::vec2 IconDistance(Icon icon, glm::vec2 p) { return Shape(icon, p); }

const gfx::Texture& IconAtlas() {
  // Finishes whatever bands remain, up to 256 when nothing was prepared; afterwards it costs a
  // single check.
  while (!TheAtlas().DrawNext()) {
  }
  return *TheAtlas().tex;
}

// Returns the cell as (u0, v0, u1, v1), completing the atlas first through IconAtlas. Gear is
// number 8, so it starts at texel (0, 128) and yields (0, 0.2, 0.125, 0.4).
glm::vec4 IconUv(Icon icon) {
  const gfx::Texture& t = IconAtlas();
  const int i = static_cast<int>(icon);
  const float x = static_cast<float>((i % kColumns) * kCell), y = static_cast<float>((i / kColumns) * kCell);
  return {x / t.width(), y / t.height(), (x + kCell) / t.width(), (y + kCell) / t.height()};
}

}  // namespace detail

bool PrepareIcons() { return TheAtlas().DrawNext(); }

IconColors DefaultIconColors(Icon icon) {
  auto c = [](float r, float g, float b) { return glm::vec4(r, g, b, 1.0f); };
  switch (icon) {
    case Icon::Coin: return {c(1.0f, 0.78f, 0.18f), c(0.86f, 0.54f, 0.05f)};
    case Icon::Diamond: return {c(0.3f, 0.78f, 1.0f), c(0.78f, 0.95f, 1.0f)};
    case Icon::Lock:
    case Icon::Unlock: return {c(0.56f, 0.6f, 0.68f), c(0.28f, 0.3f, 0.36f)};
    case Icon::Star: return {c(1.0f, 0.8f, 0.2f), c(1.0f, 0.9f, 0.5f)};
    case Icon::Heart: return {c(0.95f, 0.32f, 0.4f), c(1.0f, 1.0f, 1.0f)};
    case Icon::Gift: return {c(0.95f, 0.36f, 0.42f), c(1.0f, 0.85f, 0.3f)};
    case Icon::Trophy: return {c(1.0f, 0.76f, 0.2f), c(1.0f, 0.93f, 0.6f)};
    case Icon::Shield: return {c(0.3f, 0.7f, 0.45f), c(1.0f, 1.0f, 1.0f)};
    case Icon::Info: return {c(0.25f, 0.6f, 0.95f), c(1.0f, 1.0f, 1.0f)};
    case Icon::Video: return {c(1.0f, 1.0f, 1.0f), c(0.95f, 0.35f, 0.35f)};
    case Icon::Home: return {c(1.0f, 1.0f, 1.0f), c(0.3f, 0.55f, 0.9f)};
    // White with a dark detail; for icons whose detail channel is empty the second colour has
    // nothing to show on.
    default: return {c(1.0f, 1.0f, 1.0f), c(0.25f, 0.27f, 0.35f)};
  }
}

const char* IconName(Icon icon) {
  static const char* names[] = {"None",   "Circle", "Ring",  "RoundedSquare", "Coin",  "Diamond",  "Lock",
                                "Unlock", "Gear",   "Home",  "Restart",       "Cart",  "Play",     "Pause",
                                "Close",  "Check",  "Music", "MusicOff",      "Sound", "SoundOff", "Star",
                                "Heart",  "Gift",   "Video", "Back",          "Next",  "Hand",     "Shield",
                                "Info",   "Exit",   "Plus",  "Trophy",        "Bolt"};
  // Checks only the number of names; their order must be kept in step with the enum by hand.
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<int>(Icon::kCount));
  // The index is not checked, so kCount must not be passed in.
  return names[static_cast<int>(icon)];
}

}  // namespace ui
