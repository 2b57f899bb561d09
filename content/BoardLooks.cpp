// The table of board looks and their outlines (see BoardLooks.h).
#include "content/BoardLooks.h"

#include <algorithm>
#include <cmath>

#include "content/LevelMeshes.h"
#include "platform/ui/Build.h"

namespace content {

namespace {

// Holds the table of board looks and turns a chosen entry into outlines, meshes and materials.
// BoardLookOfChapter picks from the table that BoardLooks builds once. OutlineOf makes the entry's
// closed loop of points, which BoardSlab uses as it is and BoardRim uses twice, plain and grown by
// the rim's widths. Inside tests a point against such a loop, and MaterialOf works from a Finish
// alone.
constexpr float kPi = 3.14159265358979f;
constexpr int kArcSteps = 10;  // per quarter turn of a round corner or end

Finish Of(gfx::Look look, unsigned color, unsigned secondary, float glossiness) {
  return {look, ui::Hex(color), ui::Hex(secondary), glossiness};
}

// Colours were picked against the ten rope colours the levels use (tests/look holds every
// pair apart) and so that the zero-gravity zones' pale glass still shows on each.
std::vector<BoardLook> MakeLooks() {
  using gfx::Look;
  // Entries must stay in ascending firstChapter order, since the lookup keeps the last one that
  // fits. Fields left out take BoardLook's defaults, so the first entry is a Classic outline with
  // no rim.
  return {
      {.name = "Workshop"},
      {.name = "Harbour",
       .firstChapter = 6,
       .outline = Outline::Rounded,
       .half = {3.18f, 4.3f},
       .shape = 0.8f,
       .board = Of(Look::Slate, 0x6F7D8C, 0x8894A2, 0.25f),
       .rim = {0.1f, 0.14f},
       .rimHeight = 0.03f,
       .rimFinish = Of(Look::Wood, 0x7A6A58, 0x5E5044, 0.2f),
       .skyTop = ui::Hex(0x4F86A8),
       .skyBottom = ui::Hex(0xCFE0E8),
       .sign = ui::Hex(0x3F6F8F)},
      {.name = "Big Top",
       .firstChapter = 8,
       .outline = Outline::Octagon,
       .half = {3.2f, 4.5f},
       .shape = 0.7f,
       .board = Of(Look::Wood, 0xE3C48F, 0xC9A56A, 0.3f),
       .rim = {0.1f, 0.12f},
       .rimHeight = 0.035f,
       .rimFinish = Of(Look::Glossy, 0xB8433A, 0xFFFFFF, 0.5f),
       .skyTop = ui::Hex(0xF08A5D),
       .skyBottom = ui::Hex(0xFFE3C4),
       .sign = ui::Hex(0xC8473E)},
      {.name = "Islands",
       .firstChapter = 10,
       .outline = Outline::Rounded,
       .half = {3.1f, 4.1f},
       .shape = 0.35f,
       .board = Of(Look::Sand, 0xC9B185, 0xB39A6C, 0.1f),
       .rim = {0.18f, 0.5f},
       .rimHeight = 0.05f,
       .rimFinish = Of(Look::Wood, 0x9C8C78, 0x7F705E, 0.2f),
       .skyTop = ui::Hex(0x2FB3C6),
       .skyBottom = ui::Hex(0xC8F2E8),
       .sign = ui::Hex(0x1F95A8)},
      {.name = "Quarry",
       .firstChapter = 13,
       .outline = Outline::Octagon,
       .half = {3.16f, 4.35f},
       .shape = 0.5f,
       .board = Of(Look::Marble, 0xA39C90, 0x938C80, 0.35f),
       .rim = {0.08f, 0.3f},
       .rimHeight = 0.02f,
       .rimFinish = Of(Look::Slate, 0x7D776C, 0x938D82, 0.2f),
       .skyTop = ui::Hex(0x8A86B8),
       .skyBottom = ui::Hex(0xE2DEEE),
       .sign = ui::Hex(0x7468A3)},
      {.name = "Garden",
       .firstChapter = 15,
       .outline = Outline::Pebble,
       .half = {3.2f, 4.8f},
       .shape = 3.7f,
       .board = Of(Look::Felt, 0x9AA85A, 0x8A9850, 0.05f),
       .rim = {0.06f, 0.1f},
       .rimHeight = 0.03f,
       .rimFinish = Of(Look::Wood, 0xD9B98A, 0xBE9A66, 0.25f),
       .skyTop = ui::Hex(0xF2BF4E),
       .skyBottom = ui::Hex(0xFDF1C8),
       .sign = ui::Hex(0x6A9638)},
      {.name = "Glacier",
       .firstChapter = 18,
       .outline = Outline::Rounded,
       .half = {3.18f, 4.45f},
       .shape = 0.95f,
       .board = Of(Look::Marble, 0x7D9C9A, 0xA3C0BE, 0.7f),
       .rim = {0.1f, 0.3f},
       .rimHeight = 0.04f,
       .rimFinish = Of(Look::Plain, 0xEEF4F7, 0xFFFFFF, 0.2f),
       .skyTop = ui::Hex(0x6F9FC8),
       .skyBottom = ui::Hex(0xEAF3F9),
       .sign = ui::Hex(0x4A88B8)},
  };
}

// Appends a quarter turn starting at angle `from`, both ends included: 11 points, 9 degrees apart.
// Unequal radii give a quarter of an ellipse.
void Arc(std::vector<glm::vec2>& out, glm::vec2 centre, glm::vec2 radii, float from) {
  for (int i = 0; i <= kArcSteps; ++i) {
    const float a = from + 0.5f * kPi * static_cast<float>(i) / kArcSteps;
    out.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
  }
}

}  // namespace

const std::vector<BoardLook>& BoardLooks() {
  // Built on the first call and never changed afterwards, so references to its entries stay valid
  // while the program runs.
  static const std::vector<BoardLook> looks = MakeLooks();
  return looks;
}

const BoardLook& BoardLookOfChapter(int chapter) {
  const auto& looks = BoardLooks();
  const BoardLook* pick = &looks.front();
  // No early exit: the last entry whose first chapter has been reached wins. Chapter 12 passes 1,
  // 6, 8 and 10 but not 13, so it gets Islands. A chapter below 1 keeps the front entry.
  for (const BoardLook& l : looks)
    if (chapter >= l.firstChapter) pick = &l;
  return *pick;
}

std::vector<glm::vec2> OutlineOf(const BoardLook& look, glm::vec2 grow) {
  const glm::vec2 h = look.half + grow;
  const glm::vec2 corner[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
  std::vector<glm::vec2> out;
  switch (look.outline) {
    case Outline::Classic:
    case Outline::Rounded: {
      // Growing the radius with the outline keeps the rim's corners round the same centres when
      // both growths are equal. Islands with its rim takes 0.35 + min(0.18, 0.5) = 0.53. The cap
      // at h.x and h.y stops the corner centres from crossing the middle.
      const float r =
          std::min({look.outline == Outline::Classic ? 0.3f : look.shape + std::min(grow.x, grow.y), h.x, h.y});
      for (int c = 0; c < 4; ++c) Arc(out, corner[c] * (h - glm::vec2(r)), glm::vec2(r), 0.5f * kPi * c);
      break;
    }
    case Outline::Octagon: {
      // A grown octagon's cut edges move out as far as its sides.
      const float cut = look.shape + (2.0f - std::sqrt(2.0f)) * std::min(grow.x, grow.y);
      // Two points per corner, eight in all. Big Top ungrown has h = (3.2, 4.5) and a cut of 0.7,
      // so its first corner gives (3.2, 3.8), then (2.5, 4.5).
      for (int c = 0; c < 4; ++c) {
        const glm::vec2 k = corner[c];
        // Counter-clockwise: the x side's end first in even corners, the z side's in odd ones.
        const glm::vec2 a{k.x * h.x, k.y * (h.y - cut)}, b{k.x * (h.x - cut), k.y * h.y};
        out.push_back(c % 2 == 0 ? a : b);
        out.push_back(c % 2 == 0 ? b : a);
      }
      break;
    }
    case Outline::Pebble:
      // Straight sides up to ±shape, then half an ellipse across each end.
      Arc(out, {0.0f, look.shape}, {h.x, h.y - look.shape}, 0.0f);
      // The four quarters run on in one direction, and the straight sides are simply the gaps
      // between the end arcs. For Garden each end is an ellipse 3.2 wide and 4.8 - 3.7 = 1.1 deep,
      // so shape must stay below h.y.
      Arc(out, {0.0f, look.shape}, {h.x, h.y - look.shape}, 0.5f * kPi);
      Arc(out, {0.0f, -look.shape}, {h.x, h.y - look.shape}, kPi);
      Arc(out, {0.0f, -look.shape}, {h.x, h.y - look.shape}, 1.5f * kPi);
      break;
  }
  // Arcs that meet share a point: keep one.
  out.erase(std::unique(out.begin(), out.end(), [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-5f; }),
            out.end());
  // std::unique compares neighbours only, so the closing pair needs its own test. The two coincide
  // when a round corner's radius is capped at h.y, as the last arc then ends where the first
  // began.
  if (out.size() > 1 && glm::length(out.front() - out.back()) < 1e-5f) out.pop_back();
  return out;
}

bool Inside(const std::vector<glm::vec2>& outline, glm::vec2 p) {
  float sign = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point on an edge's line is not judged by that edge, so points on the outline itself count
    // as inside.
    if (cross == 0.0f) continue;
    // The first non-zero cross product sets the side that the other edges must agree with, so
    // either winding works.
    if (sign == 0.0f) sign = cross;
    if ((cross > 0.0f) != (sign > 0.0f)) return false;
  }
  return true;
}

gfx::MaterialPtr MaterialOf(const Finish& f, const std::string& name) {
  auto m = gfx::Material::Create(f.color, f.look);
  m->secondaryColor = f.secondary;
  m->glossiness = f.glossiness;
  m->name = name;
  return m;
}

gfx::MeshPtr BoardSlab(const BoardLook& look, float thickness) { return Slab(OutlineOf(look), thickness, 0.06f); }

gfx::MeshPtr BoardRim(const BoardLook& look, float thickness) {
  // Null only when both widths are zero or less; a rim at the sides or the ends alone is still
  // built.
  if (look.rim.x <= 0.0f && look.rim.y <= 0.0f) return nullptr;
  // The inner edge is the same outline the slab uses, so rim and board meet. For Islands the half
  // size grows from (3.1, 4.1) to (3.28, 4.6).
  return Rim(OutlineOf(look), OutlineOf(look, look.rim), look.rimHeight, thickness);
}

}  // namespace content
