// The GL implementation of Painter2D: batches quads and draws them with one program,
// flushing when the texture or the clip changes.
#pragma once

#include <vector>

#include "platform/render/GlUtil.h"
#include "platform/render/Painter2D.h"

namespace gfx {

class GlPainter : public Painter2D {
 public:
  bool Init(std::string* error);
  ~GlPainter() override;

  void Begin(int width, int height);
  void End();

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
  void Flush();
  void ApplyClip();

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLint targetLoc_ = -1, texLoc_ = -1;
  std::vector<Vertex> vertices_;
  std::size_t indexQuads_ = 0;
  GLuint texture_ = 0;
  glm::vec2 size_{0.0f};
  glm::mat3 xf_{1.0f};
  std::vector<glm::vec4> clips_;
};

}  // namespace gfx
