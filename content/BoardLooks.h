// How the board looks in each part of the game: from chapter 6 on, every two or three
// chapters bring their own outline, material, rim and sky, so a player sees at a glance
// that they have come somewhere new. Drawing only: the board's collider, the sockets and
// the drop rules keep the measures of LevelGeometry whatever the look.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace content {

inline constexpr int kLevelsPerChapter = 10;

/// The chapter a level belongs to, from 1 (levels 1–10); `levelIndex` from 0.
inline int ChapterOf(int levelIndex) { return levelIndex < 0 ? 1 : levelIndex / kLevelsPerChapter + 1; }

enum class Outline {
  Classic,  ///< the rounded box of the first chapters
  Rounded,  ///< a rectangle with wide round corners
  Octagon,  ///< a rectangle with cut corners
  Pebble,   ///< straight sides swelling into round ends, like a tablet of stone
};

/// A material as the board's table of looks gives it.
struct Finish {
  gfx::Look look = gfx::Look::Plain;
  glm::vec4 color{1.0f};
  glm::vec4 secondary{1.0f};
  float glossiness = 0.3f;
};

struct BoardLook {
  std::string name;      ///< shown on the map's chapter signs
  int firstChapter = 1;  ///< the look holds from this chapter to the next look's first
  Outline outline = Outline::Classic;
  glm::vec2 half{3.1f, 4.1f};  ///< m, the top's half width (x) and half depth (z)
  float shape = 0.0f;          ///< m: corner radius (Rounded), corner cut (Octagon), where the sides end (Pebble)
  Finish board{};              ///< the top, when the player's board skin is the free one
  glm::vec2 rim{0.0f};         ///< m, width of the rim round the top at the sides (x) and ends (z)
  float rimHeight = 0.0f;      ///< m, the rim's top above the board's
  Finish rimFinish{};
  glm::vec4 skyTop{0.55f, 0.78f, 0.92f, 1.0f};  ///< the backdrop behind the board
  glm::vec4 skyBottom{0.93f, 0.96f, 0.98f, 1.0f};
  glm::vec4 sign{1.0f, 0.541f, 0.239f, 1.0f};  ///< the map's chapter sign
};

/// Every look, the first chapters' (Classic) first, in chapter order.
const std::vector<BoardLook>& BoardLooks();
/// The look of chapter `chapter` (from 1); chapters past the last look keep the last one.
const BoardLook& BoardLookOfChapter(int chapter);
/// The look of the level at `levelIndex` (from 0).
inline const BoardLook& BoardLookFor(int levelIndex) { return BoardLookOfChapter(ChapterOf(levelIndex)); }

/// The look's outline on the board's top (x, z), counter-clockwise seen from above,
/// grown by `grow` (x at the sides, z at the ends).
std::vector<glm::vec2> OutlineOf(const BoardLook& look, glm::vec2 grow = glm::vec2(0.0f));
/// True when `p` (x, z) lies inside the convex `outline`.
bool Inside(const std::vector<glm::vec2>& outline, glm::vec2 p);

gfx::MaterialPtr MaterialOf(const Finish& f, const std::string& name);
/// The board's top and sides: the outline drawn down to `thickness` below y = 0, its top
/// edge softly bevelled.
gfx::MeshPtr BoardSlab(const BoardLook& look, float thickness);
/// The rim round the top (null when the look has none), from the outline outwards.
gfx::MeshPtr BoardRim(const BoardLook& look, float thickness);

}  // namespace content
