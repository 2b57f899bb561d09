// Surface description for the renderer: a colour, a look chosen from a fixed set of shading
// styles, and a few parameters. Materials are shared by pointer; Copy() makes an own one.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace gfx {

/// Shading styles a skin chooses from. Every look is lit and shadowed, reads `color` and
/// `glossiness`, and adds `emission` of its colour unlit (Neon on top of its own glow).
/// Rope patterns follow the tube's uvs (uv.x counts circumferences along the rope, uv.y
/// goes once around), so they keep their proportions on thin and thick ropes:
///
///   look      secondaryColor      at patternScale 1 (2 doubles it)
///   Striped   the stripes         2 stripes per circumference of rope length
///   Braided   the lighter strand  2 twists per circumference
///   Candy     the spiral          1.2 turns per circumference
///   Neon      the bright rim      -
///   Metallic, Glossy: colour only (mirrored sky, sharp highlight).
///
/// Board patterns (Board, Marble, Slate, Wood, Night: secondaryColor is the second colour;
/// Felt, Sand: one colour) repeat `patternScale` times per metre of the surface.
enum class Look {
  Plain,     ///< soft lit colour
  Striped,   ///< diagonal stripes of color and secondaryColor
  Metallic,  ///< strong tinted highlights and a mirrored sky
  Glossy,    ///< sharp white highlight over the colour
  Board,     ///< soft tiles of color and secondaryColor
  Braided,   ///< twisted strands, for ropes
  Neon,      ///< glowing colour with a bright rim
  Candy,     ///< glossy spiral of color and secondaryColor (white by default)
  Marble,    ///< veins of secondaryColor through color
  Felt,      ///< matte fuzz
  Slate,     ///< dark speckled stone
  Sand,      ///< fine grains
  Wood,      ///< grain and rings
  Night,     ///< deep blue with small stars
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  Material() = default;
  explicit Material(glm::vec4 c, Look l = Look::Plain) : color(c), look(l) {}
  static MaterialPtr Create(glm::vec4 c, Look l = Look::Plain) { return std::make_shared<Material>(c, l); }

  std::string name;
  glm::vec4 color{1.0f};  ///< linear-ish RGBA, alpha < 1 blends
  Look look = Look::Plain;
  glm::vec4 secondaryColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< pattern colour
  float patternScale = 1.0f;                         ///< pattern repeats (see Look), > 0
  float glossiness = 0.35f;                          ///< 0 matte .. 1 mirror-like highlight
  float emission = 0.0f;                             ///< 0..1 of the colour added unlit

  /// A new material with the same values (named "<name> (Instance)").
  MaterialPtr Copy() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
  }
  void SetColor(glm::vec4 c) { color = c; }
  glm::vec4 GetColor() const { return color; }
};

}  // namespace gfx
