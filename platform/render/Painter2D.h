// Immediate 2D drawing in screen pixels (bottom-left origin) for overlays such as the UI:
// rounded rectangles with outline, soft edge and shading, and distance-field pictures (text
// glyphs, icons) that stay crisp at any size. Shapes are given in a local space mapped to
// pixels by the current transform, so they may be scaled and rotated.
#pragma once

#include <glm/glm.hpp>

namespace gfx {

class Texture;

struct RectStyle {
  glm::vec4 fill{1.0f};
  float radius = 0.0f;        ///< corner radius, local units
  float outlineWidth = 0.0f;  ///< local units, drawn inside the edge
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float softness = 0.0f;  ///< extra edge blur in local units (drop shadows)
  float shade = 0.0f;     ///< top lighter and bottom darker by this fraction
};

/// Picture from a distance-field texture: channel 0 is the main shape drawn in `color`,
/// channel 1 (if any) a detail drawn on top in `accent`.
struct SdfStyle {
  glm::vec4 color{1.0f};
  glm::vec4 accent{0.0f};
  float pixelRange = 8.0f;  ///< texels from edge to 0/255 in the texture
  float bold = 0.0f;        ///< widens the shape, in texels
};

class Painter2D {
 public:
  virtual ~Painter2D() = default;
  virtual glm::vec2 size() const = 0;  ///< target size in pixels

  /// Maps local coordinates to pixels for the shapes that follow.
  virtual void SetTransform(const glm::mat3& localToPixels) = 0;
  /// Limits drawing to a pixel rectangle (x, y, w, h), intersected with the current one.
  virtual void PushClip(glm::vec4 pixelRect) = 0;
  virtual void PopClip() = 0;

  virtual void Rect(glm::vec2 min, glm::vec2 size, const RectStyle& style) = 0;
  /// `uv` = (u0, v0, u1, v1) of the texture, v from the bottom row.
  virtual void Sdf(const Texture& tex, glm::vec2 min, glm::vec2 size, glm::vec4 uv, const SdfStyle& style) = 0;
};

}  // namespace gfx
