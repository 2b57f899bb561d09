// The GL implementation of Painter2D: records quads in batches (a new one when the texture
// or the clip changes) and draws them with one program when submitted, so the renderer can
// tell first whether the overlays paint the same as last frame.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/GlUtil.h"
#include "platform/render/Painter2D.h"

namespace gfx {

class GlPainter : public Painter2D {
 public:
  bool Init(std::string* error);
  ~GlPainter() override;

  /// Starts recording a frame of `width` × `height` pixels.
  void Begin(int width, int height);
  /// Draws what was recorded into the bound target, within each of `scissors` (x, y, w, h).
  void Submit(const std::vector<glm::ivec4>& scissors);
  /// The pixel rectangles (x0, y0, x1, y1) where this recording paints otherwise than the
  /// one last kept, or null when its batches (textures, their versions, clips, sizes)
  /// differ, so any of it may.
  std::optional<std::vector<glm::ivec4>> Changes() const;
  /// This recording becomes the one Changes compares with.
  void Keep();

  glm::vec2 size() const override { return size_; }
  void SetTransform(const glm::mat3& m) override { xf_ = m; }
  void PushClip(glm::vec4 r) override;
  void PopClip() override;
  void Rect(glm::vec2 min, glm::vec2 size, const RectStyle& style) override;
  void Sdf(const Texture& tex, glm::vec2 min, glm::vec2 size, glm::vec4 uv, const SdfStyle& style) override;

 private:
  struct Vertex {
    glm::vec2 pos, local, half, uv;
    glm::vec4 fill, second, shape, mode;
  };
  void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 centre, glm::vec2 half, glm::vec4 uv, glm::vec4 fill,
            glm::vec4 second, glm::vec4 shape, glm::vec4 mode);
  struct Batch {
    GLuint texture;
    std::uint64_t textureVersion;
    glm::vec4 clip;            // w < 0: none
    std::size_t first, count;  // vertices
  };
  void NewBatch(GLuint texture, std::uint64_t version);
  void ApplyClip(const Batch& b, glm::ivec4 scissor) const;
  bool SameBatches() const;
  void Select(const std::vector<glm::ivec4>& scissors);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLint targetLoc_ = -1, texLoc_ = -1;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Vertex> kept_;
  std::vector<Batch> keptBatches_;
  std::vector<Vertex> drawn_;  // the quads a frame drawn in parts sends
  std::vector<Batch> drawnBatches_;
  std::size_t indexQuads_ = 0;
  glm::vec2 size_{0.0f};
  glm::mat3 xf_{1.0f};
  std::vector<glm::vec4> clips_;
};

}  // namespace gfx
